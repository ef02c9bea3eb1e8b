#pragma once

#include "text/ReplaceCells.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace qorvel {

// The replace dialog "文字列置換" (theReplaceDialog): created once after the main
// window and shown modally by every use of "置換". The replacement text and
// the ignore-case box keep what the user left in them; the search text is
// given afresh each time. Neither button is default or cancel: Enter and Esc
// do not close it, and its close box counts as Cancel.
class ReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReplaceDialog(QWidget* parent = nullptr);
    ~ReplaceDialog() override;

    // Shows the dialog with searchText in searchEdit; true when closed by "実行".
    bool execute(const QString& searchText);
    // execute in the replace command's terms: the request on OK, else nothing.
    std::optional<ReplaceRequest> ask(const std::u16string& searchText);

    QString searchText() const;
    QString replacementText() const;
    bool ignoreCase() const;

    QCheckBox* ignoreCaseBox;  // "大文字/小文字を無視"
    QLabel* searchLabel;  // "検索文字列"
    QLineEdit* searchEdit;
    QLabel* replacementLabel;  // "置換文字列"
    QLineEdit* replacementEdit;
    QPushButton* runButton;  // "実行"
    QPushButton* cancelButton;  // "取り消し"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadSettings();
    void centreOverParent();
};

}  // namespace qorvel

// The replace dialog, for the main window's "置換".
extern qorvel::ReplaceDialog* theReplaceDialog;
