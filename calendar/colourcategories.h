#pragma once
#include <QColor>
#include <QList>
#include <QString>

// The 16 colour categories of multi-day arrangements (table tColor): read in
// category order, where category n is the n-th row; with fewer rows the last
// row read stands for the categories left. Colours are stored as numbers
// with red in the low byte.
class ColourCategories
{
public:
    static constexpr int Count = 16;
    struct Category
    {
        QColor colour;
        QString name;
    };

    // Reads the rows; false when they cannot be read (the categories then
    // keep the default colour and no caption).
    bool load();
    const Category &at(int category) const;
    // The colour of a stored category number; a number outside 0..15 (left
    // by another program) is drawn in the default colour.
    QColor colour(int category) const;
    QString name(int category) const;
    // The combo and legend text: the stored colour number and the caption
    // joined by ";".
    QString itemText(int category) const;

    // Stores a new colour or caption of one category; false on failure.
    bool setColour(int category, const QColor &colour);
    bool setName(int category, const QString &name);

    // Writes the 16 shipped categories into an empty tColor (a new file or
    // one made before the calendar); rows already there are kept.
    static bool ensureRows(QString *error);

    static QColor defaultColour();
    static int toStored(const QColor &c);
    static QColor fromStored(qint64 value);
    // The colour part of an item text ("number;caption").
    static QColor colourOfItem(const QString &itemText);
    static QString nameOfItem(const QString &itemText);

private:
    QList<Category> m_categories = QList<Category>(Count, Category{defaultColour(), QString()});
};
