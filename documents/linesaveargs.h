#pragma once
#include <QDateTime>
#include <QString>

// What a document hands the line frame when it saves its lines.
struct LineSaveArgs
{
    int documentId = 0;
    int moduleNo = 0;
    QString reserve2;   // the partner name shown on the document
    QDateTime date;
    QString sortName;
    QString sortNo;
    QString sortInfo;   // the document's number
    QString lineTable;
    int lineModuleNo = 0;
    bool operator==(const LineSaveArgs &o) const = default;
};
