#pragma once
#include <QString>
#include <QVariantMap>

// What the dispatcher hands the generic module list window for one module
// (besides the roles of ModuleForm). FilterParams carries the values that
// ModuleFilter names as parameters (the owner of a personal view), so that
// no typed value is ever spliced into the filter text. Their names must not
// start with "qv": the list window's own parameters use that prefix.
struct ModuleListSetup
{
    QString TableName;
    QString DeleteTable;
    QString SortNoField;
    QString ModuleFilter;
    QVariantMap FilterParams;
    int FilterMode = 0;          // 0: ModuleFilter is a condition, 1: a complete SQL text
    QString IdColumn;
    QString KeyColumn;
    QString OrderSuffix;
    int ModuleIcon = 0;
    QString ModuleCaption;
    QString OperatorName;
    QString TopicField;
    QString ColumnList = QStringLiteral("*");
};

// The generic module list window takes its setup through this interface.
class ModuleListForm
{
public:
    virtual ~ModuleListForm() = default;
    virtual void setListSetup(const ModuleListSetup &setup) = 0;
};
