/*
 * Builds route rows by value: to() starts a row, and the other calls copy it, change the copy and
 * return that, so a call whose result is dropped has no effect.
 */
#include "editorroute.h"

EditorRoute EditorRoute::to(int moduleNo, const char *editor, QList<int> parents)
{
    EditorRoute x;
    x.ModuleNo = moduleNo;
    x.Editor = QString::fromLatin1(editor);
    x.Parents = std::move(parents);
    return x;
}

EditorRoute EditorRoute::viaRecordOpener(int sortType, const char *table, const QString &caption) const
{
    EditorRoute x = *this;
    x.ViaRecordOpener = true;
    x.FixedSortType = sortType;
    x.FixedTable = QString::fromLatin1(table);
    x.FixedCaption = caption;
    return x;
}

EditorRoute EditorRoute::onRecordOpener(OpenerHook hook) const
{
    EditorRoute x = *this;
    x.RecordOpenerHook = std::move(hook);
    return x;
}
