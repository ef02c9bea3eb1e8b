#include "ReplaceDialog.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

qorvel::ReplaceDialog* theReplaceDialog = nullptr;

namespace qorvel {
namespace {

// Tahoma where it exists; elsewhere a face of the same pixel size that has
// the Japanese glyphs.
const QStringList kFaces{"Tahoma", "MS UI Gothic", "IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic"};

QFont formFont()
{
    QFont font;
    font.setFamilies(kFaces);
    font.setPixelSize(11);
    return font;
}

QFont editFont()
{
    QFont font;
    font.setFamilies(kFaces);
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QPushButton* pushButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      fixFirstRowBox(new QCheckBox(QStringLiteral("大文字/小文字を無視"), this)),
      toleranceLabel(new QLabel(QStringLiteral("検索文字列"), this)),
      toleranceEdit(new QLineEdit(this)),
      Label2(new QLabel(QStringLiteral("置換文字列"), this)),
      Edit2(new QLineEdit(this)),
      captureButton(pushButton(QStringLiteral("実行"), this)),
      writeBackButton(pushButton(QStringLiteral("取り消し"), this))
{
    theReplaceDialog = this;
    setObjectName(QStringLiteral("replaceDialog"));
    setWindowTitle(QStringLiteral("文字列置換"));
    setFixedSize(203, 128);
    setFont(formFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    fixFirstRowBox->setGeometry(74, 8, 137, 17);
    fixFirstRowBox->setChecked(true);
    toleranceLabel->setGeometry(8, 34, 60, 13);
    toleranceLabel->setBuddy(toleranceEdit);
    toleranceEdit->setGeometry(74, 31, 121, 22);
    toleranceEdit->setFont(editFont());
    Label2->setGeometry(8, 61, 60, 13);
    Label2->setBuddy(Edit2);
    Edit2->setGeometry(74, 58, 121, 22);
    Edit2->setFont(editFont());
    captureButton->setGeometry(23, 95, 75, 25);
    writeBackButton->setGeometry(104, 95, 75, 25);

    setTabOrder(toleranceEdit, Edit2);
    setTabOrder(Edit2, captureButton);
    setTabOrder(captureButton, writeBackButton);
    setTabOrder(writeBackButton, fixFirstRowBox);

    connect(captureButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(writeBackButton, &QPushButton::clicked, this, &QDialog::reject);
    loadSettings();
}

void ReplaceDialog::loadSettings()
{
    toleranceEdit->clear();
    Edit2->clear();
}

bool ReplaceDialog::execute(const QString& searchText)
{
    toleranceEdit->setText(searchText);
    return exec() == QDialog::Accepted;
}

std::optional<ReplaceRequest> ReplaceDialog::ask(const std::u16string& initialSearch)
{
    if (!execute(QString::fromStdU16String(initialSearch))) return std::nullopt;
    return ReplaceRequest{searchText().toStdU16String(), replacementText().toStdU16String(), ignoreCase()};
}

QString ReplaceDialog::searchText() const { return toleranceEdit->text(); }

QString ReplaceDialog::replacementText() const { return Edit2->text(); }

bool ReplaceDialog::ignoreCase() const { return fixFirstRowBox->isChecked(); }

void ReplaceDialog::centreOverParent()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    const QRect outer = owner->frameGeometry();
    const QSize frame = frameGeometry().size();
    move(outer.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void ReplaceDialog::showEvent(QShowEvent* event)
{
    centreOverParent();
    QDialog::showEvent(event);
    toleranceEdit->setFocus(Qt::OtherFocusReason);
    toleranceEdit->selectAll();
}

void ReplaceDialog::keyPressEvent(QKeyEvent* event)
{
    // Neither button is default or cancel: Enter and Esc do nothing here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

ReplaceDialog::~ReplaceDialog()
{
    if (theReplaceDialog == this) theReplaceDialog = nullptr;
}

}  // namespace qorvel
