/*
 * Sends error texts to one replaceable sink, a function-local static that starts as a critical
 * message box over the active window. The helpers turn a caught exception into such a text.
 */
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace qorvel {

namespace {

void showMessageBox(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Qorvel"), text);
}

ErrorSink& sink()
{
    static ErrorSink current = showMessageBox;
    return current;
}

}  // namespace

void reportError(const QString& text)
{
    sink()(text);
}

void reportCurrentException()
{
    try {
        // Rethrows the exception being handled so the catch clauses can sort it by type.
        throw;
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("不明なエラーが発生しました"));
    }
}

void runReported(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

ErrorSink setErrorSink(ErrorSink next)
{
    ErrorSink previous = std::move(sink());
    // An empty function resets the sink to the message box, so the sink is never left empty.
    sink() = next ? std::move(next) : ErrorSink(showMessageBox);
    return previous;
}

}  // namespace qorvel
