#pragma once
#include <QString>

// Paging of the string grid and the list view. A page is named by PageEnd,
// the number of rows up to its end in the list order; the rows shown are the
// last ones of the first PageEnd rows (the remainder on a short last page).
class ListPager
{
public:
    static constexpr int DefaultPageSize = 50;
    // Keeps a page size inside 1 to 1000; an empty or unreadable text gives
    // the default.
    static int clampPageSize(int size);
    static int pageSizeFromText(const QString &text);

    void setPageSize(int size) { m_pageSize = clampPageSize(size); }
    int pageSize() const { return m_pageSize; }
    int pageEnd() const { return m_pageEnd; }
    void setPageEnd(int end) { m_pageEnd = end; }
    // A new condition starts on the first page.
    void restart() { m_pageEnd = m_pageSize; }
    int marker() const { return m_marker; }
    void setMarker(int m) { m_marker = m; }

    // The end of the last page for this many matching rows.
    int lastPageEnd(int total) const;

    // Commands; previous() is false (and changes nothing) on the first page.
    void first();
    bool previous();
    void next();
    void last(int total);

    // What to read for a page load: the rows [offset, offset + count) of the
    // list order, after the last-page marker has been applied.
    struct Slice { int offset = 0; int count = 0; int returned = 0; };
    Slice load(int total, bool applyMarker = true);
    // "第" + (PageEnd - PageSize) + "-" + rows returned + "条"
    QString statusText(int returned) const;
    // Next and last stay enabled only while the page is full.
    bool moreAfter(int returned) const { return returned >= m_pageEnd; }

private:
    int m_pageSize = DefaultPageSize;
    int m_pageEnd = DefaultPageSize;
    int m_marker = -1;
};
