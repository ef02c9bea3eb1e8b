#pragma once

#include "CommandGuard.h"
#include "DrawingHost.h"
#include "StringGridWidget.h"
#include "grid/GridRect.h"
#include "table/BlockTexts.h"
#include "table/TableCommand.h"
#include "table/TableData.h"
#include "text/Conversion.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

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

// The main window: its controls, the popup menu and the handlers of the
// commands, each group of handlers in its own source file (MainWindow*.cpp).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the controls, then runs loadSettings with the settings file given.
    explicit MainWindow(QString settingsPath = defaultSettingsPath(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // The executable's path with ".ini" for its extension.
    static QString defaultSettingsPath();
    const QString& settingsPath() const { return settingsPath_; }

    QPushButton* captureButton;  // "取得"
    QPushButton* writeBackButton;  // "更新"
    qorvel::BevelPanel* optionsPanel;
    QCheckBox* fixFirstRowBox;  // "1行目を固定"
    QCheckBox* enterMovesRightBox;  // "[Enter] →"
    QCheckBox* enterMovesDownBox;  // "[Enter] ↓"
    QCheckBox* upperCaseBox;  // "a -> A"
    QLabel* toleranceLabel;
    QLineEdit* toleranceEdit;  // the tolerance, as typed
    qorvel::StringGridWidget* grid;
    qorvel::StringGridWidget* snapshotGrid;  // never shown: the undo snapshot
    QPlainTextEdit* logView;                  // the log
    QProgressBar* progressBar;
    qorvel::PanelStatusBar* statusPanels;  // panel 0: object id or progress; panel 1: column hint

    QMenu* popupMenu;
    QAction* writeBackAction;  // "更新"
    QAction* cutAction;  // "カット ( Ctrl + X )"
    QAction* copyAction;  // "コピー ( Ctrl + C )"
    QAction* pasteAction;  // "ペースト ( Ctrl + V )"
    QAction* undoAction;  // "UNDO ( Ctrl + Z )"
    QAction* replaceAction;  // "置換"
    QAction* zenToHanAction;
    QAction* hanToZenAction;
    QAction* hanKanaToZenAction;
    QAction* hanDigitToZenAction;
    QAction* hanAlphaToZenAction;
    QAction* hanSymbolToZenAction;
    QAction* zenKanaToHanAction;
    QAction* zenDigitToHanAction;
    QAction* zenAlphaToHanAction;
    QAction* zenSymbolToHanAction;
    QMenu* encodingMenu;  // "文字コード": the open drawing again in another code page
    QAction* declaredEncodingAction;  // "図面の宣言どおり"
    QAction* shiftJisAction;  // "日本語 Shift-JIS (ANSI_932)"
    QAction* utf8Action;  // "UTF-8"
    QAction* gbkAction;  // "簡体字中国語 GBK (ANSI_936)"
    QAction* big5Action;  // "繁体字中国語 Big5 (ANSI_950)"
    QAction* koreanAction;  // "韓国語 (ANSI_949)"
    QAction* westernEuropeanAction;  // "西ヨーロッパ言語 (ANSI_1252)"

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
    qorvel::BlockTexts blockTexts;  // of tableData, as the last command left it
    // The drawing the table commands work on.
    qorvel::DrawingHost drawingHost{pickView()};

    // The undo item for the cells; the menu offers it for the open cell
    // editor all the same.
    void setCellUndoEnabled(bool enabled);

    // The grid holds edits not yet written back, or the last write-back's
    // save failed; the title then ends in " *".
    bool hasUnwrittenEdits() const;
    // The title without that mark, e.g. "Qorvel [NAME]".
    void setCaption(const QString& caption);

    void loadSettings();
    void queryClose(bool& canClose);
    void onFixFirstRowToggled();
    void onEnterMovesRightToggled();
    void onEnterMovesDownToggled();

    // Table commands (MainWindowTable.cpp).
    // The one way a drawing is opened: by argument, drop, file dialog,
    // Ctrl+O and the code page menu. An unreadable file is reported and the
    // open drawing stays. Unwritten edits are settled first; the grid, its
    // snapshot and the log then start empty, the log naming the drawing and
    // the code page in use. namedCodePage: the code page to read it in,
    // whatever its header says; without one, a drawing other than the one
    // open whose strings read better in another code page asks about it.
    bool openDrawing(const QString& path, std::optional<int> namedCodePage = std::nullopt);
    // The open drawing again, in the code page chosen (none: as its header says).
    void onEncodingChosen(std::optional<int> codePage);
    // Ctrl+O: the file dialog, whenever no command runs.
    void onOpenShortcut();
    void onCapture();
    void onWriteBack();
    void onWriteBackItem();

    // Text tools (MainWindowText.cpp).
    void onConvert(qorvel::Conversion conversion);
    void onReplace();

    // Grid editing (MainWindowGrid.cpp, MainWindowClipboard.cpp). The grid
    // handlers serve snapshotGrid's events as well and work on grid.
    void onGridKeyPress(char16_t& key);
    void onGridFixedCellClick(int col, int row);
    void onGridMouseDown(qorvel::StringGridWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                              int x, int y);
    void onGridMouseMove(qorvel::StringGridWidget* sender, Qt::KeyboardModifiers shift, int x, int y);
    void onGridMouseUp(qorvel::StringGridWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                            int x, int y);
    void onGridSelectCell(int col, int row, bool& canSelect);
    void onGridSetEditText(int col, int row, const QString& value);
    void onGridClick();
    void onGridDrawCell(int col, int row, const QRect& rect, qorvel::StringGridWidget::DrawState state,
                             QPainter& painter);
    void onGridKeyUp(std::uint16_t key, Qt::KeyboardModifiers shift);
    void onCut();
    void onCopy();
    void onPaste();
    void onUndo();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    // Every button, menu item and shortcut is connected here, through runCommand.
    void wireCommands();
    // The one door of the user's commands (and the grid's keys): none starts
    // while another runs; an exception is shown by the default error report.
    void runCommand(const std::function<void()>& handler);
    qorvel::PickFunction pickView();
    // Asks for a drawing with the file dialog and opens it; false when
    // cancelled or unreadable.
    bool chooseDrawing();
    // "取得" on the drawing host's link, which must exist.
    qorvel::CommandOutcome capture();
    // After a capture: the table in words in the log, and the window grown
    // to show it whole where the screen has room.
    void presentTable();
    void growToShowTable();
    // "取得" after the edits a failed save left in the drawing were
    // discarded: on the drawing read again from its file.
    void captureFromTheFile();
    qorvel::CommandOutcome writeBack();
    // Asks what to do with unwritten edits before they would be closed away;
    // true when the caller may go on (none, discarded, or written and saved).
    bool settleUnwrittenEdits();
    void refreshEditMark();
    // Runs a command that processes events, one at a time; user input to the
    // window is dropped meanwhile.
    void runExclusive(const std::function<void()>& command);
    void createPopupMenu();
    void createEncodingMenu();
    // The code page menu shows the open drawing's choice; without a DXF
    // drawing it has nothing to work on.
    void refreshEncodingMenu();
    void logEncoding();
    // The drawing's strings read better in another code page than the one
    // it was opened in: asks once whether to read it so.
    void offerLikelyCodePage();
    void connectGridEditing();
    void layoutControls();
    QSize outerSize();

    QString settingsPath_;
    QString caption_ = QStringLiteral("Qorvel");
    bool closeRequested_ = false;
    bool cellUndoEnabled_ = false;
    // The size the window was grown to for a table, and the user's size before.
    QSize grownSize_;
    QSize sizeBeforeGrowth_;
    qorvel::GridEditing* gridEditing = nullptr;  // a child of the form
};

// The main window, for routines that report to its log.
extern MainWindow* theMainWindow;
