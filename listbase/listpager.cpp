/*
 * Works out which rows a list page covers from the page size and the page end. A negative marker
 * asks load to jump to the last page, since the total is known only then; load and first reset it
 * to 0.
 */
#include "listpager.h"

#include <algorithm>

int ListPager::clampPageSize(int size)
{
    return std::clamp(size, 1, 1000);
}

int ListPager::pageSizeFromText(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return DefaultPageSize;
    return clampPageSize(int(std::clamp<qlonglong>(v, -1, 100000)));
}

int ListPager::lastPageEnd(int total) const
{
    // With 50 rows a page, 120 rows end at 150, 100 rows at 100, and an empty list at 50.
    if (total % m_pageSize != 0)
        return (total / m_pageSize + 1) * m_pageSize;
    return total == 0 ? m_pageSize : total;
}

void ListPager::first()
{
    m_marker = 0;
    m_pageEnd = m_pageSize;
}

bool ListPager::previous()
{
    if (m_pageSize >= m_pageEnd)
        return false;
    m_pageEnd -= m_pageSize;
    return true;
}

void ListPager::next()
{
    m_pageEnd += m_pageSize;
}

void ListPager::last(int total)
{
    if (m_marker >= 0)
        m_pageEnd = lastPageEnd(total);
}

ListPager::Slice ListPager::load(int total, bool applyMarker)
{
    if (applyMarker && m_marker < 0) {
        m_marker = 0;
        m_pageEnd = lastPageEnd(total);
    }
    Slice s;
    s.returned = std::min(std::max(total, 0), std::max(m_pageEnd, 0));
    if (s.returned == 0)
        return s;
    // For 120 rows and page end 150, returned is 120, count 20 and offset 100.
    if (s.returned != m_pageSize && s.returned % m_pageSize != 0)
        s.count = s.returned % m_pageSize;
    else
        s.count = m_pageSize;
    s.offset = s.returned - s.count;
    return s;
}

QString ListPager::statusText(int returned) const
{
    return QStringLiteral("第%1-%2条").arg(m_pageEnd - m_pageSize).arg(returned);
}
