#pragma once

#include "CommandGuard.h"
#include "DrawingHost.h"
#include "StringGridWidget.h"
#include "grid/GridRect.h"
#include "table/TableCommand.h"
#include "table/TableData.h"
#include "text/Conversion.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qorvel {
class BevelPanel;
class GridEditing;
class PanelStatusBar;
class StringGridWidget;
}  // namespace qorvel

// The main window. Controls keep their designer names; the handlers of the
// commands are members added beside these, each in its own source file.
class TQorvelForm : public QWidget {
    Q_OBJECT
public:
    // Builds the controls, then runs FormCreate with the settings file given.
    explicit TQorvelForm(QString settingsPath = defaultSettingsPath(), QWidget* parent = nullptr);
    ~TQorvelForm() override;

    // The executable's path with ".ini" for its extension.
    static QString defaultSettingsPath();
    const QString& settingsPath() const { return settingsPath_; }

    QPushButton* Button1;  // "取得"
    QPushButton* Button2;  // "更新"
    qorvel::BevelPanel* Panel1;
    QCheckBox* CheckBox1;  // "1行目を固定"
    QCheckBox* CheckBox2;  // "[Enter] →"
    QCheckBox* CheckBox3;  // "[Enter] ↓"
    QCheckBox* CheckBox4;  // "a -> A"
    QLabel* Label1;
    QLineEdit* Edit1;  // the tolerance, as typed
    qorvel::StringGridWidget* StringGrid1;
    qorvel::StringGridWidget* StringGrid2;  // never shown: the undo snapshot
    QPlainTextEdit* Memo1;                  // the log
    QProgressBar* ProgressBar1;
    qorvel::PanelStatusBar* StatusBar1;  // panel 0: object id or progress; panel 1: column hint

    QMenu* PopupMenu1;
    QAction* N6;  // "更新"
    QAction* N5;
    QAction* N1;  // "カット ( Ctrl + X )"
    QAction* N2;  // "コピー ( Ctrl + C )"
    QAction* N3;  // "ペースト ( Ctrl + V )"
    QAction* N4;
    QAction* UNDO1;  // "UNDO ( Ctrl + Z )"
    QAction* N7;
    QAction* N21;  // "置換"
    QAction* N20;
    QAction* N8;
    QAction* N9;
    QAction* N10;
    QAction* N11;
    QAction* N12;
    QAction* N13;
    QAction* N14;
    QAction* N15;
    QAction* N16;
    QAction* N17;
    QAction* N18;
    QAction* N19;

    // Window fields of the grid handling.
    int startCol = -1;
    int startRow = -1;
    int moveCol = 0;
    int moveRow = 0;
    int clickCol = 0;
    int edtCol = 0;
    int edtRow = 0;
    int edtColOld = 0;
    int edtRowOld = 0;
    qorvel::GridRect undoRect;
    qorvel::GridRect editRect;

    // Held by the capture, the write-back and the conversions while they run.
    qorvel::CommandGuard commandGuard;

    // The captured table: lineList, textList, colPos, rowPos.
    qorvel::TableData tableData;
    // The drawing the table commands work on.
    qorvel::DrawingHost drawingHost{pickView()};

    // The grid holds edits not yet written back, or the last write-back's
    // save failed; the title then ends in " *".
    bool hasUnwrittenEdits() const;
    // The title without that mark, e.g. "Qorvel [NAME]".
    void setCaption(const QString& caption);

    void FormCreate();
    void FormCloseQuery(bool& canClose);
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();

    // Table commands (qorvelUnitTable.cpp).
    // The one way a drawing is opened: by argument, drop, file dialog and
    // Ctrl+O. An unreadable file is reported and the open drawing stays.
    bool openDrawing(const QString& path);
    // Ctrl+O: the file dialog, whenever no command runs.
    void onOpenShortcut();
    void Button1Click();
    void Button2Click();
    void N6Click();

    // Text tools (qorvelUnitText.cpp).
    void N8Click(qorvel::Conversion conversion);
    void N21Click();

    // Grid editing (qorvelUnitGrid.cpp, qorvelUnitClipboard.cpp). The grid
    // handlers serve StringGrid2's events as well and work on StringGrid1.
    void StringGrid1KeyPress(char16_t& key);
    void StringGrid1FixedCellClick(int col, int row);
    void StringGrid1MouseDown(qorvel::StringGridWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                              int x, int y);
    void StringGrid1MouseMove(qorvel::StringGridWidget* sender, Qt::KeyboardModifiers shift, int x, int y);
    void StringGrid1MouseUp(qorvel::StringGridWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                            int x, int y);
    void StringGrid1SelectCell(int col, int row, bool& canSelect);
    void StringGrid1SetEditText(int col, int row, const QString& value);
    void StringGrid1Click();
    void StringGrid1DrawCell(int col, int row, const QRect& rect, qorvel::StringGridWidget::DrawState state,
                             QPainter& painter);
    void StringGrid1KeyUp(std::uint16_t key, Qt::KeyboardModifiers shift);
    void N1Click();
    void N2Click();
    void N3Click();
    void UNDO1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void wireCommands();
    qorvel::PickFunction pickView();
    // Asks for a drawing with the file dialog and opens it; false when
    // cancelled or unreadable.
    bool chooseDrawing();
    qorvel::CommandOutcome writeBack();
    // Asks what to do with unwritten edits before they would be closed away;
    // true when the caller may go on (none, discarded, or written and saved).
    bool settleUnwrittenEdits();
    void refreshEditMark();
    // Runs a command that processes events, one at a time; user input to the
    // window is dropped meanwhile.
    void runExclusive(const std::function<void()>& command);
    void createPopupMenu();
    void connectGridEditing();
    void layoutControls();
    QSize outerSize();

    QString settingsPath_;
    QString caption_ = QStringLiteral("Qorvel");
    bool closeRequested_ = false;
    qorvel::GridEditing* gridEditing = nullptr;  // a child of the form
};

// The main window, for routines that report to its log.
extern TQorvelForm* QorvelForm;
