// The messages of a translation source file, read the way lrelease reads them.
#ifndef MP2M_TS_CATALOGUE_H
#define MP2M_TS_CATALOGUE_H

#include <QList>
#include <QString>

struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;
    // The translation element's type attribute: empty for a finished text.
    QString type;
};

struct TsCatalogue {
    QString language;
    QList<TsMessage> messages;
    // Empty when the file was read completely.
    QString error;
};

TsCatalogue readTsFile(const QString& path);

#endif
