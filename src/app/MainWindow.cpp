/*
 * Builds the main window's controls at fixed places, its popup menu with a code-page submenu, and
 * the settings load and save around the window's life. The constructor's order matters. The
 * controls exist before the menu is attached to the grid, and the menu actions exist before
 * wireCommands connects them. loadSettings comes last, so its resize and check-box changes reach
 * controls that are laid out and handlers that are connected. User commands pass through
 * runCommand, which drops them while commandGuard is busy. Closing saves the window's place, size
 * and options, then settles unwritten edits.
 */
#include "MainWindow.h"

#include "AppFonts.h"
#include "BevelPanel.h"
#include "CaptureHint.h"
#include "ErrorReport.h"
#include "PanelStatusBar.h"
#include "SettingsFile.h"
#include "StringGridWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

// The constructor sets it, and the destructor clears it only if it still points at that window, so
// a later window's pointer is not wiped.
MainWindow* theMainWindow = nullptr;

namespace {

// The client size used when the settings file gives no size, or a size of zero or less.
constexpr int kClientWidth = 584;
constexpr int kClientHeight = 349;
// The grid starts below the button row. The log, the progress bar and the status bar keep these
// heights at the bottom, whatever the window's size.
constexpr int kGridTop = 49;
constexpr int kMemoHeight = 67;
constexpr int kProgressHeight = 8;
constexpr int kStatusHeight = 15;
// The settings file section that every key below is read from and written to.
const char* const kSection = "Qorvel";

// A code page menu item's code page; none for "as the header says".
std::optional<int> codePageOf(const QAction* item)
{
    // The declared-encoding item holds an empty QVariant; every other item holds its code page as
    // an int.
    return item->data().isValid() ? std::optional<int>(item->data().toInt()) : std::nullopt;
}

}  // namespace

MainWindow::MainWindow(QString settingsPath, QWidget* parent) : QWidget(parent), settingsPath_(std::move(settingsPath))
{
    theMainWindow = this;
    createControls();
    createPopupMenu();
    wireCommands();
    setAcceptDrops(true);
    connectGridEditing();
    // Commands refresh the mark once they end.
    connect(grid, &qorvel::StringGridWidget::gridChanged, this, [this] {
        if (!commandGuard.busy()) refreshEditMark();
    });
    loadSettings();
}

MainWindow::~MainWindow()
{
    if (theMainWindow == this) theMainWindow = nullptr;
}

QString MainWindow::defaultSettingsPath()
{
    return qorvel::SettingsFile::pathForExecutable(QApplication::applicationFilePath());
}

void MainWindow::createControls()
{
    setWindowTitle(caption_);
    setFont(qorvel::appFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));  // clBtnFace
    setPalette(face);
    setAutoFillBackground(true);

    captureButton = new QPushButton(QStringLiteral("取得"), this);
    captureButton->setGeometry(8, 12, 75, 25);
    writeBackButton = new QPushButton(QStringLiteral("更新"), this);
    writeBackButton->setGeometry(89, 12, 75, 25);
    // Starts disabled, as the write-back menu item does.
    writeBackButton->setEnabled(false);

    optionsPanel = new qorvel::BevelPanel(this);
    optionsPanel->setGeometry(170, 7, 407, 32);
    // Tight as the platform's check boxes, so the captions fit their widths.
    optionsPanel->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    fixFirstRowBox = new QCheckBox(QStringLiteral("1行目を固定"), optionsPanel);
    fixFirstRowBox->setGeometry(14, 8, 89, 17);
    enterMovesRightBox = new QCheckBox(QStringLiteral("[Enter] →"), optionsPanel);
    enterMovesRightBox->setGeometry(109, 8, 80, 17);
    enterMovesDownBox = new QCheckBox(QStringLiteral("[Enter] ↓"), optionsPanel);
    enterMovesDownBox->setGeometry(187, 4, 66, 25);
    upperCaseBox = new QCheckBox(QStringLiteral("a -> A"), optionsPanel);
    upperCaseBox->setGeometry(259, 8, 58, 17);
    toleranceLabel = new QLabel(QStringLiteral("許容"), optionsPanel);
    toleranceLabel->setGeometry(323, 9, 24, 13);
    toleranceEdit = new QLineEdit(QStringLiteral("0.1"), optionsPanel);
    toleranceEdit->setGeometry(353, 6, 41, 21);
    toleranceEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toleranceEdit->setAttribute(Qt::WA_InputMethodEnabled, false);

    grid = new qorvel::StringGridWidget(this);
    grid->setFont(qorvel::appFont(13));
    snapshotGrid = new qorvel::StringGridWidget(this);
    snapshotGrid->setFont(qorvel::appFont(13));
    snapshotGrid->setGeometry(480, 160, 81, 57);
    snapshotGrid->hide();

    logView = new QPlainTextEdit(this);
    logView->setLineWrapMode(QPlainTextEdit::NoWrap);
    logView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logView->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Shown while the log is empty: how to begin.
    logView->setPlaceholderText(qorvel::captureHint(false));

    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    statusPanels = new qorvel::PanelStatusBar({60, 200}, this);
    statusPanels->setFont(qorvel::statusBarFont(12));

    // The Tab chain runs from the log to the grid, the two buttons, the option boxes and the
    // tolerance edit; the log has the focus at start.
    setTabOrder(logView, grid);
    setTabOrder(grid, captureButton);
    setTabOrder(captureButton, writeBackButton);
    setTabOrder(writeBackButton, fixFirstRowBox);
    setTabOrder(fixFirstRowBox, enterMovesRightBox);
    setTabOrder(enterMovesRightBox, enterMovesDownBox);
    setTabOrder(enterMovesDownBox, upperCaseBox);
    setTabOrder(upperCaseBox, toleranceEdit);
    logView->setFocus();

    // A change made in code runs the handler as a user's click does.
    connect(fixFirstRowBox, &QCheckBox::toggled, this, [this] { qorvel::runReported([this] { onFixFirstRowToggled(); }); });
    connect(enterMovesRightBox, &QCheckBox::toggled, this, [this] { qorvel::runReported([this] { onEnterMovesRightToggled(); }); });
    connect(enterMovesDownBox, &QCheckBox::toggled, this, [this] { qorvel::runReported([this] { onEnterMovesDownToggled(); }); });
}

void MainWindow::createPopupMenu()
{
    popupMenu = new QMenu(this);
    // Items are appended in call order, so the order of the calls below is the menu's order.
    auto item = [this](const char16_t* caption, bool enabled = true) {
        QAction* action = popupMenu->addAction(QString::fromUtf16(caption));
        action->setEnabled(enabled);
        return action;
    };
    writeBackAction = item(u"更新", false);
    popupMenu->addSeparator();
    cutAction = item(u"カット ( Ctrl + X )");
    copyAction = item(u"コピー ( Ctrl + C )");
    pasteAction = item(u"ペースト ( Ctrl + V )");
    popupMenu->addSeparator();
    undoAction = item(u"UNDO ( Ctrl + Z )", false);
    popupMenu->addSeparator();
    replaceAction = item(u"置換");
    popupMenu->addSeparator();
    zenToHanAction = item(u"全角->半角");
    hanToZenAction = item(u"半角->全角");
    popupMenu->addSeparator();
    hanKanaToZenAction = item(u"半角カタカナ->全角");
    hanDigitToZenAction = item(u"半角数字->全角");
    hanAlphaToZenAction = item(u"半角アルファベット->全角");
    hanSymbolToZenAction = item(u"半角記号->全角");
    popupMenu->addSeparator();
    zenKanaToHanAction = item(u"全角カタカナ->半角");
    zenDigitToHanAction = item(u"全角数字->半角");
    zenAlphaToHanAction = item(u"全角アルファベット->半角");
    zenSymbolToHanAction = item(u"全角記号->半角");
    popupMenu->addSeparator();
    createEncodingMenu();
    grid->setPopupMenu(popupMenu);
    // The open cell editor always has its one-step undo.
    connect(popupMenu, &QMenu::aboutToShow, this,
            [this] { undoAction->setEnabled(cellUndoEnabled_ || grid->editorOpen()); });
}

void MainWindow::setCellUndoEnabled(bool enabled)
{
    // The flag is kept so the aboutToShow check can restore the item's state after the editor
    // closes.
    cellUndoEnabled_ = enabled;
    undoAction->setEnabled(enabled);
}

void MainWindow::createEncodingMenu()
{
    encodingMenu = popupMenu->addMenu(QStringLiteral("文字コード"));
    // The group makes the items exclusive, so checking one unchecks the rest.
    auto* choices = new QActionGroup(encodingMenu);
    auto item = [&](const char16_t* caption, std::optional<int> codePage) {
        QAction* action = encodingMenu->addAction(QString::fromUtf16(caption));
        action->setCheckable(true);
        action->setActionGroup(choices);
        action->setData(codePage ? QVariant(*codePage) : QVariant());
        return action;
    };
    declaredEncodingAction = item(u"図面の宣言どおり", std::nullopt);
    encodingMenu->addSeparator();
    shiftJisAction = item(u"日本語 Shift-JIS (ANSI_932)", 932);
    utf8Action = item(u"UTF-8", qorvel::utf8CodePage);
    gbkAction = item(u"簡体字中国語 GBK (ANSI_936)", 936);
    big5Action = item(u"繁体字中国語 Big5 (ANSI_950)", 950);
    koreanAction = item(u"韓国語 (ANSI_949)", 949);
    westernEuropeanAction = item(u"西ヨーロッパ言語 (ANSI_1252)", 1252);
    // Sets the checks and the enabled state at once; without an open drawing the submenu starts
    // disabled.
    refreshEncodingMenu();
}

void MainWindow::refreshEncodingMenu()
{
    encodingMenu->setEnabled(drawingHost.isOpen());
    for (QAction* item : encodingMenu->actions())
        if (!item->isSeparator()) item->setChecked(codePageOf(item) == drawingHost.namedCodePage());
}

void MainWindow::wireCommands()
{
    // Every connection wraps its handler in runCommand, so a click while another command runs does
    // nothing.
    auto wire = [this](auto* sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [this, handler = std::move(handler)] { runCommand(handler); });
    };
    wire(captureButton, &QPushButton::clicked, [this] { onCapture(); });
    wire(writeBackButton, &QPushButton::clicked, [this] { onWriteBack(); });
    wire(writeBackAction, &QAction::triggered, [this] { onWriteBackItem(); });
    // While a cell is edited in place, the clipboard items and undo work on
    // the editor's text, as their keys do there.
    auto editorFirst = [this](void (qorvel::CellEditor::*inEditor)(), void (MainWindow::*onCells)()) {
        // Whether the editor is open is tested when the item is triggered, not when it is wired.
        // So the same item serves the editor's text or the selected cells.
        return [this, inEditor, onCells] {
            if (grid->editorOpen()) (grid->editor()->*inEditor)();
            else (this->*onCells)();
        };
    };
    wire(cutAction, &QAction::triggered, editorFirst(&qorvel::CellEditor::cut, &MainWindow::onCut));
    wire(copyAction, &QAction::triggered, editorFirst(&qorvel::CellEditor::copy, &MainWindow::onCopy));
    wire(pasteAction, &QAction::triggered, editorFirst(&qorvel::CellEditor::paste, &MainWindow::onPaste));
    wire(undoAction, &QAction::triggered, editorFirst(&qorvel::CellEditor::undo, &MainWindow::onUndo));
    wire(replaceAction, &QAction::triggered, [this] { onReplace(); });
    wire(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, [this] { onOpenShortcut(); });
    const std::pair<QAction*, qorvel::Conversion> conversions[] = {
        {zenToHanAction, qorvel::Conversion::zenToHan},         {hanToZenAction, qorvel::Conversion::hanToZen},
        {hanKanaToZenAction, qorvel::Conversion::hanKanaToZen}, {hanDigitToZenAction, qorvel::Conversion::hanDigitToZen},
        {hanAlphaToZenAction, qorvel::Conversion::hanAlphaToZen}, {hanSymbolToZenAction, qorvel::Conversion::hanSymbolToZen},
        {zenKanaToHanAction, qorvel::Conversion::zenKanaToHan}, {zenDigitToHanAction, qorvel::Conversion::zenDigitToHan},
        {zenAlphaToHanAction, qorvel::Conversion::zenAlphaToHan}, {zenSymbolToHanAction, qorvel::Conversion::zenSymbolToHan},
    };
    // Each action captures its own conversion value, so each item runs its own conversion.
    for (const auto& [item, conversion] : conversions)
        wire(item, &QAction::triggered, [this, conversion] { onConvert(conversion); });
    for (QAction* item : encodingMenu->actions()) {
        if (item->isSeparator()) continue;
        // The code page is read from the item once, here. Changing an item's data later would not
        // change what its handler opens.
        const std::optional<int> codePage = codePageOf(item);
        wire(item, &QAction::triggered, [this, codePage] { onEncodingChosen(codePage); });
    }
}

void MainWindow::runCommand(const std::function<void()>& handler)
{
    // A command asked for while another runs is dropped, not queued.
    if (commandGuard.busy()) return;
    qorvel::runReported(handler);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// The top row keeps its place; the log, the progress bar and the status bar
// keep their heights at the bottom; the grid takes what is left.
void MainWindow::layoutControls()
{
    // At the designed 584x349 client size, statusTop is 334, progressTop 326 and memoTop 259,
    // leaving the grid 259 - 49 = 210 pixels. A window too short for the bottom controls gives the
    // grid height 0.
    const int w = width();
    const int h = height();
    const int statusTop = h - kStatusHeight;
    const int progressTop = statusTop - kProgressHeight;
    const int memoTop = progressTop - kMemoHeight;
    statusPanels->setGeometry(0, statusTop, w, kStatusHeight);
    progressBar->setGeometry(0, progressTop, w, kProgressHeight);
    logView->setGeometry(0, memoTop, w, kMemoHeight);
    grid->setGeometry(0, kGridTop, w, std::max(0, memoTop - kGridTop));
}

// The whole window with its frame, at the designed client size. Where the
// frame is not known before the window is shown, the client size.
QSize MainWindow::outerSize()
{
    // winId() makes the native window exist, so frameGeometry can include the frame where the
    // platform already knows it.
    winId();
    return frameGeometry().size();
}

void MainWindow::loadSettings()
{
    startCol = -1;
    startRow = -1;
    logView->clear();
    const qorvel::SettingsFile ini(settingsPath_, kSection);
    const int width = ini.readInteger("Width", kClientWidth);
    const int height = ini.readInteger("Height", kClientHeight);
    // A size of zero or less in the file falls back to the designed client size.
    resize(width > 0 ? width : kClientWidth, height > 0 ? height : kClientHeight);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = outerSize();
    // By default the outer frame is centred on the primary screen. A 1920x1080 screen and a
    // 600x388 frame give left 660 and top 346. The resize above comes first, so outerSize measures
    // the size just set.
    const int left = ini.readInteger("Left", (screen.width() - outer.width()) / 2);
    const int top = ini.readInteger("Top", (screen.height() - outer.height()) / 2);
    move(left, top);
    // Shown maximized; the place and size above are where it returns to.
    if (ini.readBool("Maximized", false)) setWindowState(windowState() | Qt::WindowMaximized);
    // Both boxes' toggle handlers are connected by now. If chk2 and chk3 are both true, checking
    // the down box unchecks the right box, so down wins.
    enterMovesRightBox->setChecked(ini.readBool("chk2", false));
    enterMovesDownBox->setChecked(ini.readBool("chk3", false));
    upperCaseBox->setChecked(ini.readBool("chk4", false));
    toleranceEdit->setText(ini.readString("edt1", QStringLiteral("0.1")));
    // Set by hand in the file, never written: the code page of drawings that name none.
    const QString codePage = ini.readString("codepage", QStringLiteral("ANSI_932"));
    drawingHost.setUndeclaredCodePage(
        qorvel::dxfCodePage(codePage.toStdString()).value_or(qorvel::defaultUndeclaredCodePage));
}

// Refuses the close only while edits are unwritten and the user keeps them
// (or their write-back fails). A key that cannot be written is reported and
// the keys after it are skipped; the window closes all the same, so a
// read-only folder cannot keep the user from quitting.
void MainWindow::queryClose(bool& canClose)
{
    qorvel::runReported([this] {
        qorvel::SettingsFile ini(settingsPath_, kSection);
        // A maximized window keeps its normal place and size for the next start.
        const QRect normal = normalGeometry();
        // geometry() is the client area and pos() the frame's corner, so their difference is the
        // frame's offset. A client at (108,131) in a frame at (100,100) gives (8,31). Subtracting
        // the offset from the normal client place stores the frame corner, which move() in
        // loadSettings takes back.
        const QPoint frame = geometry().topLeft() - pos();
        ini.writeInteger("Left", normal.x() - frame.x());
        ini.writeInteger("Top", normal.y() - frame.y());
        ini.writeBool("chk2", enterMovesRightBox->isChecked());
        ini.writeBool("chk3", enterMovesDownBox->isChecked());
        ini.writeBool("chk4", upperCaseBox->isChecked());
        ini.writeString("edt1", toleranceEdit->text());
        // A window grown to show a table starts next time at the user's size.
        const QSize size = normal.size() == grownSize_ ? sizeBeforeGrowth_ : normal.size();
        ini.writeInteger("Width", size.width());
        ini.writeInteger("Height", size.height());
        ini.writeBool("Maximized", isMaximized());
    });
    // The settings are written before the edits are settled, so they are saved even when the close
    // is refused.
    canClose = settleUnwrittenEdits();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A command still running finishes first; the window closes after it.
    if (commandGuard.busy()) {
        // The flag records the refused request; this method clears it again on the next close that
        // is not deferred.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    closeRequested_ = false;
    bool canClose = true;
    queryClose(canClose);
    if (canClose) event->accept();
    else event->ignore();
}

void MainWindow::onFixFirstRowToggled()
{
    // Checking the box fixes two rows; unchecking it leaves one.
    grid->grid().setFixedRows(fixFirstRowBox->isChecked() ? 2 : 1);
}

void MainWindow::onEnterMovesRightToggled()
{
    // The two Enter boxes exclude each other, but unchecking one does not check the other, so both
    // may be off. The setChecked(false) fires the other box's handler, which does nothing for an
    // unchecked box, so the two handlers do not loop.
    if (enterMovesRightBox->isChecked()) enterMovesDownBox->setChecked(false);
}

void MainWindow::onEnterMovesDownToggled()
{
    if (enterMovesDownBox->isChecked()) enterMovesRightBox->setChecked(false);
}
