// What the muxer library's settings check prints, collected for the info window.
#ifndef MP2M_MESSAGE_SINKS_H
#define MP2M_MESSAGE_SINKS_H

#include <QColor>
#include <QString>

#include <cstdarg>

class QTextEdit;

// Module-wide: the messages of the current check and the colours they are shown in.
extern QString errorText;
extern QString warningText;
extern QString infoText;
extern QColor errorColor;
extern QColor warningColor;
extern QColor infoColor;
extern QTextEdit* messageWindow;

// Room for one formatted message, its line feed and the terminating zero.
constexpr int messageBufferSize = 544;

// One message as the sinks store it: formatted, cut to fit the buffer, read as UTF-8,
// ending in a line feed. A null format reads as an empty one.
QString formatMessage(const char* format, va_list args);

void printError(const char* format, ...);
void printWarning(const char* format, ...);
void printInfo(const char* format, ...);
void printProgress(const char* format, ...);

// Answers the settings check's requests for the module's callbacks by name.
void* resolveCallback(const char* name);

#endif
