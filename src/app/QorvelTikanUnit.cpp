/*
 * Builds a small fixed-size tool dialog for text replacement: two line edits, an ignore-case box
 * and two push buttons, all placed by absolute geometry. execute puts the given search text into
 * Edit1 and runs the dialog modally, and ask turns an accepted run into a ReplaceRequest read from
 * the three controls. Edit2 and the check box are set only at construction, so they keep what the
 * user left between runs, while Edit1 is overwritten each time.
 */
#include "QorvelTikanUnit.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace qorvel {
namespace {

// Tahoma where it exists; elsewhere a face of the same pixel size that has
// the Japanese glyphs.
const QStringList kFaces{"Tahoma", "MS UI Gothic", "IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic"};

QFont formFont()
{
    QFont font;
    font.setFamilies(kFaces);
    // Sizes are in pixels rather than points, so the text keeps fitting the fixed pixel geometry
    // given to each control below.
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
    // With neither auto-default nor default set, Enter in a line edit clicks no button.
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

TnTextTikanForm::TnTextTikanForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      CheckBox1(new QCheckBox(QStringLiteral("大文字/小文字を無視"), this)),
      Label1(new QLabel(QStringLiteral("検索文字列"), this)),
      Edit1(new QLineEdit(this)),
      Label2(new QLabel(QStringLiteral("置換文字列"), this)),
      Edit2(new QLineEdit(this)),
      Button1(pushButton(QStringLiteral("実行"), this)),
      Button2(pushButton(QStringLiteral("取り消し"), this))
{
    setObjectName(QStringLiteral("nTextTikanForm"));
    setWindowTitle(QStringLiteral("文字列置換"));
    setFixedSize(203, 128);
    setFont(formFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    CheckBox1->setGeometry(74, 8, 137, 17);
    CheckBox1->setChecked(true);
    Label1->setGeometry(8, 34, 60, 13);
    Label1->setBuddy(Edit1);
    Edit1->setGeometry(74, 31, 121, 22);
    Edit1->setFont(editFont());
    Label2->setGeometry(8, 61, 60, 13);
    Label2->setBuddy(Edit2);
    Edit2->setGeometry(74, 58, 121, 22);
    Edit2->setFont(editFont());
    Button1->setGeometry(23, 95, 75, 25);
    Button2->setGeometry(104, 95, 75, 25);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, CheckBox1);

    // The close box also ends in reject, because QDialog turns closing into reject.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Empties both edits once; later runs leave Edit2 as the user left it.
    FormCreate();
}

void TnTextTikanForm::FormCreate()
{
    Edit1->clear();
    Edit2->clear();
}

bool TnTextTikanForm::execute(const QString& searchText)
{
    Edit1->setText(searchText);
    return exec() == QDialog::Accepted;
}

std::optional<ReplaceRequest> TnTextTikanForm::ask(const std::u16string& initialSearch)
{
    if (!execute(QString::fromStdU16String(initialSearch))) return std::nullopt;
    return ReplaceRequest{searchText().toStdU16String(), replacementText().toStdU16String(), ignoreCase()};
}

QString TnTextTikanForm::searchText() const { return Edit1->text(); }

QString TnTextTikanForm::replacementText() const { return Edit2->text(); }

bool TnTextTikanForm::ignoreCase() const { return CheckBox1->isChecked(); }

void TnTextTikanForm::centreOverParent()
{
    // Centres over the top-level window that holds the parent, not over the parent widget itself;
    // with no parent, Qt chooses the place.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    const QRect outer = owner->frameGeometry();
    const QSize frame = frameGeometry().size();
    move(outer.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void TnTextTikanForm::showEvent(QShowEvent* event)
{
    // Placed before the base show, so the dialog appears in position instead of moving once
    // visible.
    centreOverParent();
    QDialog::showEvent(event);
    // Focus and a full selection on the search text, so that typing replaces the text it was
    // given.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TnTextTikanForm::keyPressEvent(QKeyEvent* event)
{
    // Neither button is default or cancel: Enter and Esc do nothing here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted and not passed on, so QDialog's own handling of these keys never runs.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

}  // namespace qorvel
