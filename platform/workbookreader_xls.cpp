#include "workbookreader.h"

#include <QFile>
#include <freexl.h>

bool WorkbookReader::readXls(const QString &path)
{
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        return fail(path, QStringLiteral("不是有效的Excel 97-2003工作簿（.xls），或已损坏"));
    }
    struct Closer
    {
        const void *h;
        ~Closer() { freexl_close(h); }
    } closer{handle};
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return fail(path, QStringLiteral("读不出工作表"));
    unsigned int password = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        return fail(path, QStringLiteral("工作簿有密码保护"));
    for (unsigned short s = 0; s < count; ++s) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK || freexl_select_active_worksheet(handle, s) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return fail(path, QStringLiteral("工作表 %1 已损坏").arg(s + 1));
        Sheet sheet;
        sheet.name = QString::fromUtf8(name);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    return fail(path, QStringLiteral("工作表“%1”的单元格已损坏").arg(sheet.name));
                QVariant value;
                switch (v.type) {
                case FREEXL_CELL_INT: value = double(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: value = v.value.double_value; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: {
                    const QString t = QString::fromUtf8(v.value.text_value);
                    if (!t.isEmpty())
                        value = t;
                    break;
                }
                case FREEXL_CELL_DATE:
                    value = QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd"));
                    break;
                case FREEXL_CELL_DATETIME:
                    value = QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                    break;
                case FREEXL_CELL_TIME:
                    value = QString::fromLatin1(v.value.text_value);
                    break;
                default: break;
                }
                QString why;
                if (!put(sheet, int(r), int(c), value, &why))
                    return fail(path, why);
            }
        }
        sheet.finish();
        m_sheets << sheet;
    }
    return true;
}
