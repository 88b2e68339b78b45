#pragma once
#include <QObject>

class QLineEdit;

// Keeps only the keys of a number in a line edit: digits, "-", backspace
// and (unless refused) one ".". Every other character is dropped. With
// blankToZero an edit left blank gets "0" when it loses the focus.
class NumericKeyFilter : public QObject
{
    Q_OBJECT
public:
    NumericKeyFilter(QLineEdit *edit, bool allowDot, bool blankToZero);
    // Whether the character may be typed into text.
    static bool accepts(QChar c, const QString &text, bool allowDot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    bool m_allowDot;
    bool m_blankToZero;
};
