#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QPicture;

// Qt's PDF writer names the character of a glyph in the file's text layer
// only when a character of the Basic Multilingual Plane leads to the glyph,
// so a name with a CJK Extension B character or an emoji is drawn but cannot
// be searched or copied ("𠮷野家" reads "野家"). This gives such glyphs their
// characters after the file is written: the glyphs without a character, in
// the order the pages show them, are paired with the characters outside the
// plane in the order they were drawn, and the fonts' character maps get the
// pairs in an update appended to the file. When the two do not pair up (a
// glyph that stands for several characters, text drawn from a picture) the
// file is left as it is.
class PdfTextRepair
{
public:
    // Appends the characters of text that lie outside the plane, one string
    // each, in order.
    static void collect(const QString &text, QStringList &drawn);
    static bool outsidePlane(const QString &text);
    // The same for the texts a drawing draws, in the order it draws them.
    static void collect(const QPicture &drawing, QStringList &drawn);

    // The PDF with the glyphs of drawn named; pdf itself when nothing is to
    // be named or the glyphs and characters do not pair up.
    static QByteArray repair(const QByteArray &pdf, const QStringList &drawn);
    // The same for a file written elsewhere (a printer printing to a file).
    static bool repairFile(const QString &path, const QStringList &drawn);
};
