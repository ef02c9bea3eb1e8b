/*
 * Builds the replace dialog as a fixed-size tool window with absolutely placed controls, and
 * publishes it through the global theReplaceDialog for as long as it lives. execute loads the
 * search text into searchEdit and runs the dialog modally, and ask turns an accepted run into a
 * ReplaceRequest read from the three controls. replacementEdit and ignoreCaseBox are set only at
 * construction, so between runs they keep what the user left, while searchEdit is overwritten each
 * time.
 */
#include "ReplaceDialog.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

// Set by each ReplaceDialog's constructor and cleared by its destructor; null until the first one
// is built.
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
    // Pixel sizes, not point sizes: the fixed pixel geometry below is laid out for them.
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
    // Neither auto-default nor default, so Enter in an edit clicks neither button.
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ignoreCaseBox(new QCheckBox(QStringLiteral("大文字/小文字を無視"), this)),
      searchLabel(new QLabel(QStringLiteral("検索文字列"), this)),
      searchEdit(new QLineEdit(this)),
      replacementLabel(new QLabel(QStringLiteral("置換文字列"), this)),
      replacementEdit(new QLineEdit(this)),
      runButton(pushButton(QStringLiteral("実行"), this)),
      cancelButton(pushButton(QStringLiteral("取り消し"), this))
{
    // The newest dialog built replaces any earlier one stored here.
    theReplaceDialog = this;
    setObjectName(QStringLiteral("replaceDialog"));
    // Accessibility tools and tests find the controls by these names.
    const std::pair<QWidget*, const char*> controls[] = {
        {ignoreCaseBox, "ignoreCaseBox"},     {searchLabel, "searchLabel"}, {searchEdit, "searchEdit"},
        {replacementLabel, "replacementLabel"}, {replacementEdit, "replacementEdit"}, {runButton, "runButton"},
        {cancelButton, "cancelButton"},
    };
    // Each child's object name is its member name, so findChild can locate it by that name.
    for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("文字列置換"));
    setFixedSize(203, 128);
    setFont(formFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    ignoreCaseBox->setGeometry(74, 8, 137, 17);
    ignoreCaseBox->setChecked(true);
    searchLabel->setGeometry(8, 34, 60, 13);
    searchLabel->setBuddy(searchEdit);
    searchEdit->setGeometry(74, 31, 121, 22);
    searchEdit->setFont(editFont());
    replacementLabel->setGeometry(8, 61, 60, 13);
    replacementLabel->setBuddy(replacementEdit);
    replacementEdit->setGeometry(74, 58, 121, 22);
    replacementEdit->setFont(editFont());
    runButton->setGeometry(23, 95, 75, 25);
    cancelButton->setGeometry(104, 95, 75, 25);

    // Tab order runs search, replacement, run, cancel, and then the check box.
    setTabOrder(searchEdit, replacementEdit);
    setTabOrder(replacementEdit, runButton);
    setTabOrder(runButton, cancelButton);
    setTabOrder(cancelButton, ignoreCaseBox);

    connect(runButton, &QPushButton::clicked, this, &QDialog::accept);
    // The close box rejects as well, since QDialog turns closing into reject.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Clears both edits once; later calls to execute never touch replacementEdit.
    loadSettings();
}

void ReplaceDialog::loadSettings()
{
    searchEdit->clear();
    replacementEdit->clear();
}

bool ReplaceDialog::execute(const QString& searchText)
{
    searchEdit->setText(searchText);
    return exec() == QDialog::Accepted;
}

std::optional<ReplaceRequest> ReplaceDialog::ask(const std::u16string& initialSearch)
{
    // Rejected by cancelButton or by the close box: nothing is returned.
    if (!execute(QString::fromStdU16String(initialSearch))) return std::nullopt;
    return ReplaceRequest{searchText().toStdU16String(), replacementText().toStdU16String(), ignoreCase()};
}

QString ReplaceDialog::searchText() const { return searchEdit->text(); }

QString ReplaceDialog::replacementText() const { return replacementEdit->text(); }

bool ReplaceDialog::ignoreCase() const { return ignoreCaseBox->isChecked(); }

void ReplaceDialog::centreOverParent()
{
    // Centres over the parent's top-level window; with no parent, placement stays with Qt.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    const QRect outer = owner->frameGeometry();
    const QSize frame = frameGeometry().size();
    move(outer.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void ReplaceDialog::showEvent(QShowEvent* event)
{
    // Placed before the base show, so the dialog does not visibly jump after it appears.
    centreOverParent();
    QDialog::showEvent(event);
    // Focus and select-all, so typing at once replaces the given search text.
    searchEdit->setFocus(Qt::OtherFocusReason);
    searchEdit->selectAll();
}

void ReplaceDialog::keyPressEvent(QKeyEvent* event)
{
    // Neither button is default or cancel: Enter and Esc do nothing here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Swallowed here, so QDialog's own Esc-to-reject never runs.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

ReplaceDialog::~ReplaceDialog()
{
    // Clears the pointer only while it still points here, so a newer dialog stored there is kept.
    if (theReplaceDialog == this) theReplaceDialog = nullptr;
}

}  // namespace qorvel
