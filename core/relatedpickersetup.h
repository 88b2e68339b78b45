#pragma once
#include <QList>
#include <QString>

// What the record picker of a linked field needs to know: the modules the
// edited module may refer to, the source module in use with its table,
// key, category column, filter, caption and category type, and the column
// whose text is taken. Read from the relation table and the catalogue.
class RelatedPickerSetup
{
public:
    struct Entry
    {
        QString caption;
        int moduleNo = 0;
    };

    QString FKField;
    int EditedModuleNo = 0;
    QString UserName;
    QList<Entry> RelatedModules;
    int SourceModuleNo = 0;
    QString TableName;
    QString KeyColumn;
    QString CategoryColumn;
    QString Filter;
    QString Caption;
    int CategoryType = 0;
    QString DisplayColumn;

    // Everything an opener prepares: the related modules, the source
    // module (PKModuleNo when not 0, else the last related module) and its
    // details. False after a database error; what was read so far stays.
    bool load(const QString &fkField, int pkModuleNo, int editedModuleNo);
    // The source module's details again, for another source module.
    bool loadSource(int sourceModuleNo);
};
