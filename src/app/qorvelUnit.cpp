/*
 * Builds and runs the main window: createControls places every control at fixed coordinates,
 * createPopupMenu builds the grid's menu, and wireCommands connects buttons, menu items and Ctrl+O
 * to handlers wrapped in runReported. layoutControls stretches the grid and the bottom controls on
 * each resize. FormCreate places the window and restores the options from the settings file, and
 * FormCloseQuery writes them back before asking about unwritten edits. The global QorvelForm
 * points at the window from the start of its construction until it is destroyed.
 */
#include "qorvelUnit.h"

#include "AppFonts.h"
#include "BevelPanel.h"
#include "ErrorReport.h"
#include "PanelStatusBar.h"
#include "SettingsFile.h"
#include "StringGridWidget.h"

#include <QAction>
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

// Set by the constructor, cleared only by the destructor of the form it points at.
TQorvelForm* QorvelForm = nullptr;

namespace {

// The designed client size in pixels, applied by the constructor before FormCreate.
constexpr int kClientWidth = 584;
constexpr int kClientHeight = 349;
// Top of the grid, just below the button and option row.
constexpr int kGridTop = 49;
// Fixed heights of the bottom controls, which layoutControls stacks upward from the window's
// bottom edge.
constexpr int kMemoHeight = 67;
constexpr int kProgressHeight = 8;
constexpr int kStatusHeight = 15;
// The settings file section for every key read and written here.
const char* const kSection = "Qorvel";

}  // namespace

TQorvelForm::TQorvelForm(QString settingsPath, QWidget* parent) : QWidget(parent), settingsPath_(std::move(settingsPath))
{
    // Published before the controls are built, so code reaching for the global during the rest of
    // construction finds this window.
    QorvelForm = this;
    createControls();
    // The popup menu is handed to StringGrid1 and its actions are connected in wireCommands, so it
    // comes after the controls and before the wiring.
    createPopupMenu();
    wireCommands();
    setAcceptDrops(true);
    connectGridEditing();
    // Commands refresh the mark once they end.
    connect(StringGrid1, &qorvel::StringGridWidget::gridChanged, this, [this] {
        if (!commandGuard.busy()) refreshEditMark();
    });
    // Sized before FormCreate, so outerSize measures the frame around the designed client size
    // when the window is centred.
    resize(kClientWidth, kClientHeight);
    FormCreate();
}

TQorvelForm::~TQorvelForm()
{
    // Cleared only when the global still points here, so destroying some other form leaves it
    // alone.
    if (QorvelForm == this) QorvelForm = nullptr;
}

QString TQorvelForm::defaultSettingsPath()
{
    return qorvel::SettingsFile::pathForExecutable(QApplication::applicationFilePath());
}

void TQorvelForm::createControls()
{
    setWindowTitle(caption_);
    setFont(qorvel::appFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));  // clBtnFace
    setPalette(face);
    // Needed for the palette's Window colour to be painted behind the controls.
    setAutoFillBackground(true);

    Button1 = new QPushButton(QStringLiteral("取得"), this);
    Button1->setGeometry(8, 12, 75, 25);
    Button2 = new QPushButton(QStringLiteral("更新"), this);
    Button2->setGeometry(89, 12, 75, 25);
    Button2->setEnabled(false);

    Panel1 = new qorvel::BevelPanel(this);
    Panel1->setGeometry(170, 7, 407, 32);
    // Tight as the platform's check boxes, so the captions fit their widths.
    Panel1->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    CheckBox1 = new QCheckBox(QStringLiteral("1行目を固定"), Panel1);
    CheckBox1->setGeometry(14, 8, 89, 17);
    CheckBox2 = new QCheckBox(QStringLiteral("[Enter] →"), Panel1);
    CheckBox2->setGeometry(109, 8, 80, 17);
    CheckBox3 = new QCheckBox(QStringLiteral("[Enter] ↓"), Panel1);
    CheckBox3->setGeometry(187, 4, 66, 25);
    CheckBox4 = new QCheckBox(QStringLiteral("a -> A"), Panel1);
    CheckBox4->setGeometry(259, 8, 58, 17);
    Label1 = new QLabel(QStringLiteral("許容"), Panel1);
    Label1->setGeometry(323, 9, 24, 13);
    Edit1 = new QLineEdit(QStringLiteral("0.1"), Panel1);
    Edit1->setGeometry(353, 6, 41, 21);
    Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);

    StringGrid1 = new qorvel::StringGridWidget(this);
    StringGrid1->setFont(qorvel::appFont(13));
    StringGrid2 = new qorvel::StringGridWidget(this);
    StringGrid2->setFont(qorvel::appFont(13));
    // StringGrid2 stays hidden at this small fixed place; layoutControls never moves it.
    StringGrid2->setGeometry(480, 160, 81, 57);
    StringGrid2->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAttribute(Qt::WA_InputMethodEnabled, false);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    StatusBar1 = new qorvel::PanelStatusBar({60, 200}, this);
    StatusBar1->setFont(qorvel::statusBarFont(12));

    // Tab runs from the log to the grid, the two buttons, the four check boxes and then the
    // tolerance field; the log takes the focus first.
    setTabOrder(Memo1, StringGrid1);
    setTabOrder(StringGrid1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, CheckBox4);
    setTabOrder(CheckBox4, Edit1);
    Memo1->setFocus();

    // A change made in code runs the handler as a user's click does.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { qorvel::runReported([this] { CheckBox1Click(); }); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { qorvel::runReported([this] { CheckBox2Click(); }); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { qorvel::runReported([this] { CheckBox3Click(); }); });
}

void TQorvelForm::createPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    // Adds an item with its caption and enabled state; the update and UNDO items start disabled.
    auto item = [this](const char16_t* caption, bool enabled = true) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf16(caption));
        action->setEnabled(enabled);
        return action;
    };
    // Separators are kept in members too, so every designer name has an object.
    auto separator = [this] { return PopupMenu1->addSeparator(); };
    N6 = item(u"更新", false);
    N5 = separator();
    N1 = item(u"カット ( Ctrl + X )");
    N2 = item(u"コピー ( Ctrl + C )");
    N3 = item(u"ペースト ( Ctrl + V )");
    N4 = separator();
    UNDO1 = item(u"UNDO ( Ctrl + Z )", false);
    N7 = separator();
    N21 = item(u"置換");
    N20 = separator();
    N8 = item(u"全角->半角");
    N9 = item(u"半角->全角");
    N10 = separator();
    N11 = item(u"半角カタカナ->全角");
    N12 = item(u"半角数字->全角");
    N13 = item(u"半角アルファベット->全角");
    N14 = item(u"半角記号->全角");
    N15 = separator();
    N16 = item(u"全角カタカナ->半角");
    N17 = item(u"全角数字->半角");
    N18 = item(u"全角アルファベット->半角");
    N19 = item(u"全角記号->半角");
    // Only StringGrid1 opens this menu on a right click; the hidden grid gets none.
    StringGrid1->setPopupMenu(PopupMenu1);
}

void TQorvelForm::wireCommands()
{
    // The handler is moved into the connected lambda, which owns it and runs it through
    // runReported each time the signal fires.
    auto wire = [this](auto* sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [handler = std::move(handler)] { qorvel::runReported(handler); });
    };
    wire(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    wire(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    wire(N6, &QAction::triggered, [this] { N6Click(); });
    // The shortcut is parented to the form, which owns it.
    wire(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, [this] { onOpenShortcut(); });
    wire(N21, &QAction::triggered, [this] { N21Click(); });
    // All ten conversion items share N8Click, told apart only by the conversion bound to each.
    const std::pair<QAction*, qorvel::Conversion> conversions[] = {
        {N8, qorvel::Conversion::zenToHan},           {N9, qorvel::Conversion::hanToZen},
        {N11, qorvel::Conversion::hanKanaToZen},      {N12, qorvel::Conversion::hanDigitToZen},
        {N13, qorvel::Conversion::hanAlphaToZen},     {N14, qorvel::Conversion::hanSymbolToZen},
        {N16, qorvel::Conversion::zenKanaToHan},      {N17, qorvel::Conversion::zenDigitToHan},
        {N18, qorvel::Conversion::zenAlphaToHan},     {N19, qorvel::Conversion::zenSymbolToHan},
    };
    for (const auto& [item, conversion] : conversions)
        wire(item, &QAction::triggered, [this, conversion] { N8Click(conversion); });
}

void TQorvelForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// The top row keeps its place; the log, the progress bar and the status bar
// keep their heights at the bottom; the grid takes what is left.
void TQorvelForm::layoutControls()
{
    const int w = width();
    const int h = height();
    const int statusTop = h - kStatusHeight;
    const int progressTop = statusTop - kProgressHeight;
    const int memoTop = progressTop - kMemoHeight;
    StatusBar1->setGeometry(0, statusTop, w, kStatusHeight);
    ProgressBar1->setGeometry(0, progressTop, w, kProgressHeight);
    Memo1->setGeometry(0, memoTop, w, kMemoHeight);
    // Clamped at zero so a short window gives the grid no negative height: a height of 150 puts
    // memoTop at 60 and leaves the grid 11 pixels, and a height of 130 puts memoTop at 40 and
    // gives it 0.
    StringGrid1->setGeometry(0, kGridTop, w, std::max(0, memoTop - kGridTop));
}

// The whole window with its frame, at the designed client size. Where the
// frame is not known before the window is shown, the client size.
QSize TQorvelForm::outerSize()
{
    // Creating the native window lets frameGeometry include the frame where the platform can tell
    // it before the window is shown.
    winId();
    return frameGeometry().size();
}

void TQorvelForm::FormCreate()
{
    startCol = -1;
    startRow = -1;
    Memo1->clear();
    const qorvel::SettingsFile ini(settingsPath_, kSection);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = outerSize();
    // With no Left or Top in the file the window is centred on the primary screen: a 600×400 frame
    // on a 1920×1080 screen goes to 660, 340.
    const int left = ini.readInteger("Left", (screen.width() - outer.width()) / 2);
    const int top = ini.readInteger("Top", (screen.height() - outer.height()) / 2);
    move(left, top);
    // The toggled handlers run as each value is set, so with chk2 and chk3 both true only
    // CheckBox3 ends up checked; CheckBox1 is not restored.
    CheckBox2->setChecked(ini.readBool("chk2", false));
    CheckBox3->setChecked(ini.readBool("chk3", false));
    CheckBox4->setChecked(ini.readBool("chk4", false));
    Edit1->setText(ini.readString("edt1", QStringLiteral("0.1")));
    // Set by hand in the file, never written: the code page of drawings that name none.
    const QString codePage = ini.readString("codepage", QStringLiteral("ANSI_932"));
    // A code page name that dxfCodePage does not know falls back to defaultUndeclaredCodePage.
    drawingHost.setUndeclaredCodePage(
        qorvel::dxfCodePage(codePage.toStdString()).value_or(qorvel::defaultUndeclaredCodePage));
}

// Refuses the close only while edits are unwritten and the user keeps them
// (or their write-back fails). A key that cannot be written is reported and
// the keys after it are skipped; the window closes all the same, so a
// read-only folder cannot keep the user from quitting.
void TQorvelForm::FormCloseQuery(bool& canClose)
{
    // Written before asking about edits, so a refused close still keeps the position and options.
    qorvel::runReported([this] {
        qorvel::SettingsFile ini(settingsPath_, kSection);
        ini.writeInteger("Left", x());
        ini.writeInteger("Top", y());
        ini.writeBool("chk2", CheckBox2->isChecked());
        ini.writeBool("chk3", CheckBox3->isChecked());
        ini.writeBool("chk4", CheckBox4->isChecked());
        ini.writeString("edt1", Edit1->text());
    });
    canClose = settleUnwrittenEdits();
}

void TQorvelForm::closeEvent(QCloseEvent* event)
{
    // A command still running finishes first; the window closes after it.
    if (commandGuard.busy()) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    closeRequested_ = false;
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose) event->accept();
    else event->ignore();
}

void TQorvelForm::CheckBox1Click()
{
    // Two fixed rows when the box is checked and one otherwise; the grid's own setter applies the
    // change.
    StringGrid1->grid().setFixedRows(CheckBox1->isChecked() ? 2 : 1);
}

void TQorvelForm::CheckBox2Click()
{
    // CheckBox2 and CheckBox3 exclude each other: checking one unchecks the other, whose handler
    // then does nothing because that box is now unchecked.
    if (CheckBox2->isChecked()) CheckBox3->setChecked(false);
}

void TQorvelForm::CheckBox3Click()
{
    if (CheckBox3->isChecked()) CheckBox2->setChecked(false);
}
