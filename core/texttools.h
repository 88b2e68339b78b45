#pragma once
#include <QString>

class QTextEdit;

// Text turned into HTML lines and rich text kept in one string.
class TextTools
{
public:
    // Every line of Text followed by " <br /> ", lines joined by line breaks.
    static void toHtmlLines(const QString &Text, int Ignored, QString &Html);
    // The rich text of the box as one string that carries no ";}" (each is
    // stored as "甜"; a real "甜" of the text survives the round trip).
    static void fromRichEdit(QTextEdit *RichEdit, QString &Text);
    static void toRichEdit(QTextEdit *RichEdit, const QString &Text);
    // Every occurrence, in one pass from the left: inserted text is never
    // searched again. An empty Find changes nothing.
    static void replaceAll(QString &S, const QString &Find, const QString &Replace);
};
