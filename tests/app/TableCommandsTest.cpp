#include "AnsweredBoxes.h"
#include "app/ErrorReport.h"
#include "app/PickView.h"
#include "app/PanelStatusBar.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"

#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfPick.h"
#include "host/dxf/DxfText.h"
#include "grid/GridOps.h"
#include "table/GridFill.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// "取得" and "更新" on a copy of the bundled sample, the pick answered by
// taking every entity that passes the filter.
class TableCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = qorvel::setErrorSink([this](const QString& text) { errors.push_back(text); });
        drawing = dir_.filePath(QStringLiteral("部品表.dxf"));  // a path beyond ASCII
        ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_SAMPLE_DXF), drawing));
    }
    void TearDown() override { qorvel::setErrorSink(previousSink_); }

    std::unique_ptr<MainWindow> captured()
    {
        auto form = std::make_unique<MainWindow>(dir_.filePath(QStringLiteral("qorvel.ini")));
        form->drawingHost.setPickFunction(qorvel::pickAll);
        EXPECT_TRUE(form->openDrawing(drawing));
        form->captureButton->click();
        return form;
    }

public:
    // The first cell from grid row fromRow on (below grid row 1) that shows a text.
    static std::pair<int, int> textCell(const qorvel::StringGrid& grid, int fromRow = 2)
    {
        for (int r = fromRow; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.colCount(); ++c)
                if (grid.object(c, r) != 0) return {c, r};
        return {0, 0};
    }

protected:
    QByteArray drawingBytes() const
    {
        QFile file(drawing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString drawing;
    QStringList errors;

private:
    QTemporaryDir dir_;
    qorvel::ErrorSink previousSink_;
};

TEST_F(TableCommandsTest, CaptureFillsTheGridAndEnablesTheWriteBack)
{
    auto form = captured();
    const QStringList log = form->logView->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(log.size(), 8) << form->logView->toPlainText().toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Select = ")));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral(" sec")));
    // The sample's heading and note lie outside its table.
    EXPECT_EQ(log[4], QStringLiteral("表の外の文字 2 件は取り込みませんでした"));
    EXPECT_TRUE(log[6].startsWith(QStringLiteral("Tate = ")));
    EXPECT_EQ(log[7], QStringLiteral("表を取り込みました: %1 列 × %2 行、文字 %3 件")
                          .arg(form->grid->grid().colCount() - 1)
                          .arg(form->grid->grid().rowCount() - 1)
                          .arg(form->tableData.textList.size()));
    EXPECT_TRUE(form->writeBackButton->isEnabled());
    EXPECT_TRUE(form->writeBackAction->isEnabled());
    EXPECT_FALSE(form->undoAction->isEnabled());
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Qorvel [")));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TableCommandsTest, WriteBackChangesEmptiesAndFillsCellsInTheFile)
{
    auto form = captured();
    qorvel::StringGrid& grid = form->grid->grid();
    // A changed text, an emptied one and a new one in a column with texts.
    int changedCol = 0, changedRow = 0, emptiedCol = 0, emptiedRow = 0, newCol = 0, newRow = 0;
    for (int r = 2; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.colCount(); ++c) {
            if (grid.object(c, r) != 0 && changedCol == 0) changedCol = c, changedRow = r;
            else if (grid.object(c, r) != 0 && emptiedCol == 0) emptiedCol = c, emptiedRow = r;
        }
    for (int c = 1; c < grid.colCount() && newCol == 0; ++c)
        for (int r = 2; r < grid.rowCount() && newCol == 0; ++r)
            if (grid.object(c, r) == 0 && grid.cell(c, r).empty()) {
                for (int rr = 2; rr < grid.rowCount(); ++rr)
                    if (grid.object(c, rr) != 0) newCol = c, newRow = r;
            }
    ASSERT_NE(changedCol, 0);
    ASSERT_NE(emptiedCol, 0);
    ASSERT_NE(newCol, 0) << "the sample has an empty cell in a column with texts";
    grid.setCell(changedCol, changedRow, u"変更済み");
    grid.setCell(emptiedCol, emptiedRow, u"");
    grid.setCell(newCol, newRow, u"新規");

    form->writeBackButton->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(QString(drawing).replace(QStringLiteral(".dxf"), QStringLiteral(".bak"))));
    const QStringList log = form->logView->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{QStringLiteral("変更 1 件、削除 1 件、新規 1 件"), QStringLiteral("保存しました: 部品表.dxf")}));
    EXPECT_EQ(form->statusPanels->message(), QStringLiteral("変更 1・削除 1・新規 1・保存しました"));

    auto again = captured();
    const qorvel::StringGrid& read = again->grid->grid();
    EXPECT_EQ(read.cell(changedCol, changedRow), u"変更済み");
    EXPECT_EQ(read.cell(emptiedCol, emptiedRow), u"");
    EXPECT_EQ(read.object(emptiedCol, emptiedRow), 0);
    EXPECT_EQ(read.cell(newCol, newRow), u"新規");
    EXPECT_NE(read.object(newCol, newRow), 0);
}

// A second "取得" whose pick view is left with Esc, or closed: the typed
// edit (discarded only by a capture that completes), the grid and the
// snapshot stay, and the log says so.
TEST_F(TableCommandsTest, ACancelledPickKeepsTheEditedGrid)
{
    for (const bool closeTheView : {false, true}) {
        SCOPED_TRACE(closeTheView ? "view closed" : "Esc");
        auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
        int picks = 0;
        form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f)
                                              -> std::optional<qorvel::DxfPicked> {
            if (picks++ == 0) return qorvel::pickAll(d, f);
            QTimer::singleShot(0, [closeTheView] {
                QWidget* view = QApplication::activeModalWidget();
                ASSERT_NE(qobject_cast<qorvel::PickView*>(view), nullptr);
                if (closeTheView) view->close();
                else QTest::keyClick(view, Qt::Key_Escape);
            });
            return qorvel::PickView::pick(form.get(), d, f);
        });
        ASSERT_TRUE(form->openDrawing(drawing));
        form->captureButton->click();
        qorvel::StringGrid& grid = form->grid->grid();
        const std::int32_t slot = grid.object(1, 2);
        const std::u16string before = grid.cell(1, 2);
        grid.setCell(1, 2, u"未保存の編集");
        answering(QStringLiteral("破棄"), [&] { form->captureButton->click(); });
        EXPECT_EQ(picks, 2);
        EXPECT_EQ(grid.cell(1, 2), u"未保存の編集");
        EXPECT_EQ(grid.object(1, 2), slot);
        EXPECT_EQ(form->snapshotGrid->grid().cell(1, 2), before);
        EXPECT_TRUE(form->logView->toPlainText().endsWith(QStringLiteral("\n取得を中止しました")));
        EXPECT_TRUE(form->writeBackButton->isEnabled());
        EXPECT_TRUE(errors.isEmpty());
    }
}

const QString kUnwrittenQuestion = QStringLiteral("変更が図面に書き込まれていません。更新しますか？");

// Edits or none, the button that answers the question, whether the command
// asked for goes on, and whether the edits are written.
struct Answer {
    const char* name;
    bool edit;
    QString answer;
    bool goesOn;
    bool written;
};
const Answer kAnswers[] = {
    {"no edits", false, QString(), true, false},
    {"キャンセル", true, QStringLiteral("キャンセル"), false, false},
    {"破棄", true, QStringLiteral("破棄"), true, false},
    {"更新", true, QStringLiteral("更新"), true, true},
};

// Closing with edits not written back asks first; each answer does what it
// says, and the settings file is written whatever the answer.
TEST_F(TableCommandsTest, ClosingWithUnwrittenEditsAsks)
{
    for (const Answer& c : kAnswers) {
        SCOPED_TRACE(c.name);
        auto form = captured();
        form->show();
        const QByteArray before = drawingBytes();
        const auto [col, row] = textCell(form->grid->grid());
        ASSERT_NE(col, 0);
        if (c.edit) form->grid->grid().setCell(col, row, u"閉じる前の編集");
        EXPECT_EQ(form->windowTitle().endsWith(QStringLiteral(" *")), c.edit);
        QFile::remove(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
        const QStringList shown = answering(c.answer, [&] { form->close(); });
        EXPECT_EQ(shown, c.edit ? QStringList{kUnwrittenQuestion} : QStringList{});
        EXPECT_EQ(!form->isVisible(), c.goesOn);
        EXPECT_TRUE(QFile::exists(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini"))));
        if (c.written) {
            EXPECT_EQ(captured()->grid->grid().cell(col, row), u"閉じる前の編集");
        } else {
            EXPECT_EQ(drawingBytes(), before);
        }
        EXPECT_TRUE(errors.isEmpty());
    }
}

// "更新" that cannot write everything (the edited cell's text is gone from
// the drawing, which stops the walk) keeps the window open with the edits.
TEST_F(TableCommandsTest, AnUpdateThatStopsKeepsTheWindowOpen)
{
    auto form = captured();
    form->show();
    qorvel::StringGrid& grid = form->grid->grid();
    const auto [col, row] = textCell(grid);
    form->drawingHost.link()->connect()->getActiveDocument()->getObjectById(grid.object(col, row))->deleteObject();
    grid.setCell(col, row, u"消えた文字");
    const QStringList shown = answering(QStringLiteral("更新"), [&] { form->close(); });
    EXPECT_EQ(shown, (QStringList{kUnwrittenQuestion, QStringLiteral("ObjectID が無効か、参照する TEXT が見つかりません．")}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(grid.cell(col, row), u"消えた文字");
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));
}

// "取得" over edits not written back asks first, before the pick view;
// each answer does what it says, and a completed capture leaves no mark.
TEST_F(TableCommandsTest, CapturingOverUnwrittenEditsAsks)
{
    for (const Answer& c : kAnswers) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
        int picks = 0;
        form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f) {
            ++picks;
            return qorvel::pickAll(d, f);
        });
        form->show();
        ASSERT_TRUE(form->openDrawing(drawing));
        QTest::mouseClick(form->captureButton, Qt::LeftButton);
        qorvel::StringGrid& grid = form->grid->grid();
        const auto [col, row] = textCell(grid);
        ASSERT_NE(col, 0);
        const std::u16string before = grid.cell(col, row);
        const QByteArray bytesBefore = drawingBytes();
        if (c.edit) {
            grid.moveTo(col, row, false);
            QTest::keyClicks(form->grid, QStringLiteral("typed"));
            QTest::keyClick(form->grid, Qt::Key_Return);
            ASSERT_EQ(grid.cell(col, row), u"typed");
        }

        const QStringList shown = answering(c.answer, [&] { QTest::mouseClick(form->captureButton, Qt::LeftButton); });
        EXPECT_EQ(shown, c.edit ? QStringList{kUnwrittenQuestion} : QStringList{});
        EXPECT_EQ(picks, c.goesOn ? 2 : 1);
        const bool kept = c.edit && (c.written || !c.goesOn);
        EXPECT_EQ(grid.cell(col, row), kept ? u"typed" : before);
        EXPECT_EQ(form->windowTitle().endsWith(QStringLiteral(" *")), !c.goesOn);
        EXPECT_EQ(drawingBytes() != bytesBefore, c.written);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// Opening another drawing, asked or not, starts from an empty table: the
// old ids name nothing there, and undo brings none of it back.
TEST_F(TableCommandsTest, OpeningAnotherDrawingEmptiesTheGridTheSnapshotAndTheLog)
{
    const QString other = QFileInfo(drawing).dir().filePath(QStringLiteral("別の図面.dxf"));
    ASSERT_TRUE(QFile::copy(drawing, other));
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edits discarded" : "no edits");
        auto form = captured();
        form->fixFirstRowBox->setChecked(true);
        const auto [col, row] = textCell(form->grid->grid());
        if (edited) form->grid->grid().setCell(col, row, u"破棄する編集");
        EXPECT_EQ(form->hasUnwrittenEdits(), edited);
        form->undoAction->setEnabled(true);
        answering(QStringLiteral("破棄"), [&] { ASSERT_TRUE(form->openDrawing(other)); });

        for (const qorvel::StringGrid* grid : {&form->grid->grid(), &form->snapshotGrid->grid()}) {
            EXPECT_EQ(grid->colCount(), qorvel::StringGrid().colCount());
            EXPECT_EQ(grid->rowCount(), qorvel::StringGrid().rowCount());
            EXPECT_TRUE(grid->spans().empty());
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->colCount(); ++c) {
                    EXPECT_EQ(grid->cell(c, r), u"") << c << "," << r;
                    EXPECT_EQ(grid->object(c, r), 0) << c << "," << r;
                }
        }
        EXPECT_EQ(form->grid->grid().fixedRows(), 2);
        EXPECT_TRUE(form->tableData.textList.empty());
        EXPECT_EQ(form->logView->toPlainText(),
                  QStringLiteral("図面を開きました: 別の図面.dxf\n文字コード: ANSI_932 (図面の宣言)\n"
                                 "「取得」を押して、表の中をクリックしてください。"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel [別の図面.dxf]"));
        EXPECT_FALSE(form->undoAction->isEnabled());
        form->onUndo();
        EXPECT_EQ(form->grid->grid().cell(1, 2), u"");
        EXPECT_TRUE(errors.isEmpty());
    }
}

// A host that throws on "更新" (nanoCAD's class cannot be created): the
// close question's "更新" reports it and the window stays, edits and all.
class ThrowingHost : public qorvel::HostLink {
public:
    std::unique_ptr<qorvel::HostApplication> connect() override { throw qorvel::HostError("nanoCAD を起動できません"); }
    void setForegroundWindow(std::int32_t) override {}
};

TEST_F(TableCommandsTest, AnUpdateTheHostThrowsOnKeepsTheWindowOpen)
{
    auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
    form->drawingHost.setCadLink(std::make_unique<ThrowingHost>());
    // A table the host gave earlier: one cell with one text.
    qorvel::TableData& data = form->tableData;
    data.colPos = {0, 10};
    data.rowPos = {10, 0};
    qorvel::TQorvelText text;
    text.base = {5, 5, 0};
    text.code = 1;
    text.sText = u"前";
    text.objID = 7;
    data.textList.push_back(text);
    qorvel::fillGrid(data, form->grid->grid(), [](const std::u16string&) { return 10; });
    qorvel::copyGrid(form->grid->grid(), form->snapshotGrid->grid());
    form->show();
    form->grid->grid().setCell(1, 1, u"後");

    const QStringList shown = answering(QStringLiteral("更新"), [&] { form->close(); });
    EXPECT_EQ(shown, QStringList{kUnwrittenQuestion});
    EXPECT_EQ(errors, QStringList{QStringLiteral("nanoCAD を起動できません")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->grid->grid().cell(1, 1), u"後");
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(form->commandGuard.busy());
    errors.clear();
    answering(QStringLiteral("破棄"), [&] { form->close(); });
    EXPECT_FALSE(form->isVisible());
}

// Opening another drawing with edits not written back asks first.
TEST_F(TableCommandsTest, OpeningAnotherDrawingWithUnwrittenEditsAsks)
{
    const QString other = drawing + QStringLiteral(".other.dxf");
    ASSERT_TRUE(QFile::copy(drawing, other));
    auto form = captured();
    const auto [col, row] = textCell(form->grid->grid());
    form->grid->grid().setCell(col, row, u"開く前の編集");

    EXPECT_EQ(answering(QStringLiteral("キャンセル"), [&] { EXPECT_FALSE(form->openDrawing(other)); }),
              QStringList{kUnwrittenQuestion});
    EXPECT_EQ(form->grid->grid().cell(col, row), u"開く前の編集");
    EXPECT_TRUE(form->writeBackButton->isEnabled());
    EXPECT_TRUE(form->hasUnwrittenEdits());

    EXPECT_EQ(answering(QStringLiteral("破棄"), [&] { EXPECT_TRUE(form->openDrawing(other)); }),
              QStringList{kUnwrittenQuestion});
    EXPECT_FALSE(form->writeBackButton->isEnabled());
    EXPECT_FALSE(form->hasUnwrittenEdits());
    EXPECT_FALSE(form->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(answering(QString(), [&] { EXPECT_TRUE(form->openDrawing(drawing)); }).isEmpty());
}

TEST_F(TableCommandsTest, TheTitleMarksUnwrittenEditsUntilTheyAreWritten)
{
    auto form = captured();
    const QString title = form->windowTitle();
    EXPECT_FALSE(title.endsWith(QStringLiteral(" *")));
    const auto [col, row] = textCell(form->grid->grid());
    form->grid->grid().setCell(col, row, u"印");
    EXPECT_EQ(form->windowTitle(), title + QStringLiteral(" *"));
    form->writeBackButton->click();
    EXPECT_EQ(form->windowTitle(), title);
}

// The backup beside the drawing holds the file as it was read: written before
// the first save after opening, left alone by later saves, replaced by the
// first save after the next opening.
TEST_F(TableCommandsTest, TheBackupHoldsTheFileAsItWasOpened)
{
    auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    auto writeFirstText = [](MainWindow& form, const char16_t* text) {
        qorvel::StringGrid& grid = form.grid->grid();
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 1; c < grid.colCount(); ++c)
                if (grid.object(c, r) != 0) {
                    grid.setCell(c, r, text);
                    form.writeBackButton->click();
                    return;
                }
    };
    const QString backup = QString(drawing).replace(QStringLiteral(".dxf"), QStringLiteral(".bak"));
    const QByteArray asOpened = bytes(drawing);
    auto form = captured();
    EXPECT_FALSE(QFile::exists(backup));
    writeFirstText(*form, u"一回目");
    EXPECT_EQ(bytes(backup), asOpened);
    writeFirstText(*form, u"二回目");
    EXPECT_EQ(bytes(backup), asOpened);
    const QByteArray asOpenedAgain = bytes(drawing);
    ASSERT_NE(asOpenedAgain, asOpened);
    auto again = captured();
    writeFirstText(*again, u"三回目");
    EXPECT_EQ(bytes(backup), asOpenedAgain);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Another program's save between "取得" and "更新": the drawing is opened
// there on its own and a text is changed.
void saveElsewhere(const QString& path, std::int32_t id, const std::u16string& text)
{
    auto other = qorvel::DxfDrawing::open(path.toStdString());
    qorvel::putTextString(*other, id, text);
    other->save();
}

// Types into the first cell with a text; another program changes the text of
// the next such cell below. Returns both cells.
std::pair<std::pair<int, int>, std::pair<int, int>> editAndChangeAnotherElsewhere(qorvel::StringGrid& grid,
                                                                                  const QString& drawing)
{
    const std::pair<int, int> edited = TableCommandsTest::textCell(grid);
    const std::pair<int, int> other = TableCommandsTest::textCell(grid, edited.second + 1);
    grid.setCell(edited.first, edited.second, u"こちらの編集");
    if (other.first != 0) saveElsewhere(drawing, grid.object(other.first, other.second), u"ほかの変更");
    return {edited, other};
}

// Capture, edit, another program changes another text, "更新": the file
// keeps both. A second "取得" reads the file again and says so.
TEST_F(TableCommandsTest, AnOutsideChangeElsewhereIsKeptWithTheEdits)
{
    auto form = captured();
    qorvel::StringGrid& grid = form->grid->grid();
    const auto [edited, other] = editAndChangeAnotherElsewhere(grid, drawing);
    ASSERT_NE(other.first, 0);
    const auto [col, row] = edited;

    const QStringList shown = answering(QString(), [&] { form->writeBackButton->click(); });
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(form->hasUnwrittenEdits());
    form->captureButton->click();
    EXPECT_TRUE(form->logView->toPlainText().startsWith(QStringLiteral("Select = ")));  // read by this program's save

    auto again = captured();
    EXPECT_EQ(again->grid->grid().cell(col, row), u"こちらの編集");
    EXPECT_EQ(again->grid->grid().cell(other.first, other.second), u"ほかの変更");
    EXPECT_TRUE(errors.isEmpty());

    saveElsewhere(drawing, again->grid->grid().object(col, row), u"さらに");
    again->captureButton->click();
    EXPECT_TRUE(again->logView->toPlainText().startsWith(QStringLiteral("図面を読み直しました: 部品表.dxf\nSelect = ")));
    EXPECT_EQ(again->grid->grid().cell(col, row), u"さらに");
}

// The other program changed the very text that was edited: nothing is
// saved, the file is theirs, the grid keeps what was typed, the log names
// the cell.
TEST_F(TableCommandsTest, AnOutsideChangeToAnEditedTextSavesNothing)
{
    auto form = captured();
    qorvel::StringGrid& grid = form->grid->grid();
    const auto [col, row] = textCell(grid);
    grid.setCell(col, row, u"こちらの編集");
    saveElsewhere(drawing, grid.object(col, row), u"ほかの変更");
    const QByteArray theirs = drawingBytes();

    const QString message = QStringLiteral("図面がほかのプログラムで変更されたため保存しませんでした。もう一度「取得」してください。");
    EXPECT_EQ(answering(QString(), [&] { form->writeBackButton->click(); }), QStringList{message});
    EXPECT_EQ(drawingBytes(), theirs);
    EXPECT_EQ(grid.cell(col, row), u"こちらの編集");
    const QString log = form->logView->toPlainText();
    EXPECT_TRUE(log.contains(message));
    EXPECT_TRUE(log.contains(QStringLiteral("Row= %1, Col= %2 : ").arg(row).arg(col))) << log.toStdString();
    EXPECT_TRUE(form->hasUnwrittenEdits());
}

// Another program changed the edited text; "取得" reads the file again for
// its pick, which is left with Esc. The next "更新" still finds their change
// and saves nothing, whether or not an "更新" before the pick was refused.
TEST_F(TableCommandsTest, APickLeftAfterAnOutsideChangeKeepsTheCheckOfTheNextUpdate)
{
    const QString message = QStringLiteral("図面がほかのプログラムで変更されたため保存しませんでした。もう一度「取得」してください。");
    for (const bool updateFirst : {false, true}) {
        SCOPED_TRACE(updateFirst ? "after a refused update" : "edit only");
        ASSERT_TRUE(QFile::remove(drawing));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_SAMPLE_DXF), drawing));
        auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
        int picks = 0;
        form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f)
                                              -> std::optional<std::vector<std::int32_t>> {
            if (picks++ == 0) return qorvel::pickAll(d, f);
            return std::nullopt;
        });
        ASSERT_TRUE(form->openDrawing(drawing));
        form->captureButton->click();
        qorvel::StringGrid& grid = form->grid->grid();
        const auto [col, row] = textCell(grid);
        grid.setCell(col, row, u"こちらの編集");
        saveElsewhere(drawing, grid.object(col, row), u"ほかの変更");
        const QByteArray theirs = drawingBytes();
        if (updateFirst) {
            EXPECT_EQ(answering(QString(), [&] { form->writeBackButton->click(); }), QStringList{message});
        }

        answering(QStringLiteral("破棄"), [&] { form->captureButton->click(); });
        EXPECT_EQ(picks, 2);
        EXPECT_EQ(grid.cell(col, row), u"こちらの編集");
        EXPECT_EQ(answering(QString(), [&] { form->writeBackButton->click(); }), QStringList{message});
        EXPECT_EQ(drawingBytes(), theirs);
        EXPECT_TRUE(form->hasUnwrittenEdits());
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));
    }
}

// Edit, another program changes another text, "更新" takes it in: the cell it
// changed shows their text at once, and the log says so. Editing that cell
// next starts from their text, and the file keeps both.
TEST_F(TableCommandsTest, ACellAnOutsideChangeReachedShowsItAfterTheUpdate)
{
    auto form = captured();
    qorvel::StringGrid& grid = form->grid->grid();
    const auto [edited, other] = editAndChangeAnotherElsewhere(grid, drawing);
    ASSERT_NE(other.first, 0);
    const auto [col, row] = edited;

    EXPECT_TRUE(answering(QString(), [&] { form->writeBackButton->click(); }).isEmpty());
    EXPECT_EQ(grid.cell(other.first, other.second), u"ほかの変更");
    EXPECT_TRUE(form->logView->toPlainText().endsWith(
        QStringLiteral("Row= %1, Col= %2 : ほかのプログラムの変更を読み込みました").arg(other.second).arg(other.first)))
        << form->logView->toPlainText().toStdString();
    EXPECT_FALSE(form->hasUnwrittenEdits());

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->grid->setFocus();
    grid.moveTo(other.first, other.second, false);
    QTest::keyClick(form->grid, Qt::Key_F2);
    ASSERT_TRUE(form->grid->editorOpen());
    QTest::keyClick(form->grid->editor(), Qt::Key_End);
    QInputMethodEvent typed;  // as the input method commits Japanese
    typed.setCommitString(QStringLiteral("と追記"));
    QApplication::sendEvent(form->grid->editor(), &typed);
    QTest::keyClick(form->grid->editor(), Qt::Key_Return);
    EXPECT_EQ(grid.cell(other.first, other.second), u"ほかの変更と追記");
    EXPECT_TRUE(answering(QString(), [&] { form->writeBackButton->click(); }).isEmpty());

    auto again = captured();
    EXPECT_EQ(again->grid->grid().cell(col, row), u"こちらの編集");
    EXPECT_EQ(again->grid->grid().cell(other.first, other.second), u"ほかの変更と追記");
    EXPECT_TRUE(errors.isEmpty());
}

// "更新" whose save fails (a folder where the backup goes) leaves its edits
// in the drawing. "破棄" at the next "取得" drops them: the drawing is read
// again from its file, and the next "更新" has nothing to write. A pick left
// with Esc keeps them, still to be saved.
TEST_F(TableCommandsTest, DiscardingTheEditsOfAFailedSaveReadsTheDrawingAgain)
{
    const QString backup = QString(drawing).replace(QStringLiteral(".dxf"), QStringLiteral(".bak"));
    for (const bool pickCompletes : {true, false}) {
        SCOPED_TRACE(pickCompletes ? "pick completed" : "pick left");
        ASSERT_TRUE(QFile::remove(drawing));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_SAMPLE_DXF), drawing));
        ASSERT_TRUE(QDir().mkpath(backup));
        auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
        int picks = 0;
        form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f)
                                              -> std::optional<std::vector<std::int32_t>> {
            if (picks++ == 0 || pickCompletes) return qorvel::pickAll(d, f);
            return std::nullopt;
        });
        ASSERT_TRUE(form->openDrawing(drawing));
        form->captureButton->click();
        qorvel::StringGrid& grid = form->grid->grid();
        const auto [col, row] = textCell(grid);
        ASSERT_NE(col, 0);
        const std::u16string before = grid.cell(col, row);
        const QByteArray bytesBefore = drawingBytes();
        grid.setCell(col, row, u"保存できなかった編集");
        const QStringList failed = answering(QString(), [&] { form->writeBackButton->click(); });
        ASSERT_EQ(failed.size(), 1);
        EXPECT_TRUE(failed[0].startsWith(QStringLiteral("保存できません: "))) << failed[0].toStdString();
        ASSERT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));

        answering(QStringLiteral("破棄"), [&] { form->captureButton->click(); });
        EXPECT_EQ(picks, 2);
        EXPECT_EQ(grid.cell(col, row), pickCompletes ? before : u"保存できなかった編集");
        EXPECT_EQ(form->windowTitle().endsWith(QStringLiteral(" *")), !pickCompletes);

        ASSERT_TRUE(QDir().rmdir(backup));
        EXPECT_TRUE(answering(QString(), [&] { form->writeBackButton->click(); }).isEmpty());
        EXPECT_EQ(drawingBytes() == bytesBefore, pickCompletes);
        EXPECT_EQ(captured()->grid->grid().cell(col, row), pickCompletes ? before : u"保存できなかった編集");
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// "破棄" after a failed save while the file cannot be read any more: that is
// reported, nothing is picked, and the edits stay in the drawing, unsaved.
TEST_F(TableCommandsTest, DiscardingWhenTheFileCannotBeReadAgainKeepsTheEdits)
{
    const QString backup = QString(drawing).replace(QStringLiteral(".dxf"), QStringLiteral(".bak"));
    ASSERT_TRUE(QDir().mkpath(backup));
    auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
    int picks = 0;
    form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f) {
        ++picks;
        return qorvel::pickAll(d, f);
    });
    ASSERT_TRUE(form->openDrawing(drawing));
    form->captureButton->click();
    qorvel::StringGrid& grid = form->grid->grid();
    const auto [col, row] = textCell(grid);
    ASSERT_NE(col, 0);
    grid.setCell(col, row, u"保存できなかった編集");
    answering(QString(), [&] { form->writeBackButton->click(); });
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot-a-number\n");
    file.close();

    answering(QStringLiteral("破棄"), [&] { form->captureButton->click(); });
    EXPECT_EQ(picks, 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("図面を読み直せません: ") + drawing)) << errors[0].toStdString();
    EXPECT_EQ(grid.cell(col, row), u"保存できなかった編集");
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(form->hasUnwrittenEdits());
}

// The code page menu over unwritten edits: "キャンセル" keeps the drawing as it
// is read and the menu shows that code page; "破棄" opens it in the one chosen.
TEST_F(TableCommandsTest, TheCodePageMenuShowsTheCodePageTheDrawingIsReadIn)
{
    const struct {
        const char* answer;
        QAction* MainWindow::*shown;
        bool editKept;
    } cases[] = {
        {"キャンセル", &MainWindow::declaredEncodingAction, true},
        {"破棄", &MainWindow::utf8Action, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto form = captured();
        const auto [col, row] = textCell(form->grid->grid());
        form->grid->grid().setCell(col, row, u"開き直す前の編集");
        const QStringList shown =
            answering(QString::fromUtf8(c.answer), [&] { form->utf8Action->trigger(); });
        EXPECT_EQ(shown, QStringList{kUnwrittenQuestion});
        for (const QAction* item : form->encodingMenu->actions()) {
            if (!item->isCheckable()) continue;
            EXPECT_EQ(item->isChecked(), item == form.get()->*c.shown) << item->text().toStdString();
        }
        EXPECT_EQ(form->hasUnwrittenEdits(), c.editKept);
        EXPECT_EQ(form->logView->toPlainText().endsWith(
                      QStringLiteral("文字コード: UTF-8 (指定)\n「取得」を押して、表の中をクリックしてください。")),
                  !c.editKept)
            << form->logView->toPlainText().toStdString();
    }
}

// The pick view cannot show a drawing whose block inserts itself: the log
// names that cause, and no link to a CAD program.
TEST_F(TableCommandsTest, ADrawingThatCannotBeShownIsLoggedWithItsCause)
{
    const QString loop = QFileInfo(drawing).dir().filePath(QStringLiteral("loop.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_APP_FIXTURES "/self_inserting_block.dxf"), loop));
    auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
    form->show();
    ASSERT_TRUE(form->openDrawing(loop));
    QTimer::singleShot(0, [] {
        if (QWidget* view = QApplication::activeModalWidget()) QTest::keyClick(view, Qt::Key_Return);
    });
    form->captureButton->click();
    const QString log = form->logView->toPlainText();
    EXPECT_FALSE(log.contains(QStringLiteral("リンクエラー"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("取得できません: ブロック LOOP は自分自身を挿入しているため読めません")))
        << log.toStdString();
    EXPECT_FALSE(form->writeBackButton->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A drawing whose title block is drawn on a layout: the log says, on
// opening, that a capture of model space does not read it.
TEST_F(TableCommandsTest, TheLogNamesTheLayoutsACaptureDoesNotRead)
{
    auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
    ASSERT_TRUE(form->openDrawing(QStringLiteral(QORVEL_APP_FIXTURES "/title_block_in_paper_space.dxf")));
    EXPECT_TRUE(form->logView->toPlainText().contains(QStringLiteral("\nレイアウト「A1」は読み取りの対象外です\n")))
        << form->logView->toPlainText().toStdString();
    ASSERT_TRUE(form->openDrawing(drawing));
    EXPECT_FALSE(form->logView->toPlainText().contains(QStringLiteral("読み取りの対象外")));
}

TEST_F(TableCommandsTest, ABrokenDrawingIsReportedAndTheOpenOneStays)
{
    auto form = captured();
    const QString broken = drawing + QStringLiteral(".broken.dxf");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot-a-number\n");
    file.close();
    EXPECT_FALSE(form->openDrawing(broken));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(broken));
    EXPECT_TRUE(form->drawingHost.isOpen());
    EXPECT_TRUE(form->writeBackButton->isEnabled());
}

TEST_F(TableCommandsTest, NoCommandStartsWhileOneRunsAndACloseWaitsForIt)
{
    auto form = std::make_unique<MainWindow>(QFileInfo(drawing).dir().filePath(QStringLiteral("qorvel.ini")));
    form->show();
    int picks = 0;
    bool visibleAfterClose = false;
    form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f) {
        ++picks;
        form->captureButton->click();  // a second capture inside the first
        form->close();
        visibleAfterClose = form->isVisible();
        return qorvel::pickAll(d, f);
    });
    ASSERT_TRUE(form->openDrawing(drawing));
    form->captureButton->click();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(form->writeBackButton->isEnabled());  // the capture ran to its end
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
