#pragma once
#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The top of a document's print panel: its title, which the user may
// rename by a double-click (the new text is kept as a per-user value), and
// the two fax lines "[传真给]" / "[传真来自]" shown on demand, the sender line
// being remembered as the per-user value "s6017faxc".
class PrintHeader : public QObject
{
    Q_OBJECT
public:
    // Puts the title on row and the fax lines on row + 1 of grid, spanning
    // columns columns; the lines start hidden.
    PrintHeader(QWidget *panel, QGridLayout *grid, int row, int columns, const QString &standardTitle,
                const QString &titleHint, const QString &faxFromName);

    QLabel *title() const { return m_title; }
    QLineEdit *faxTo() const { return m_faxTo; }
    QLineEdit *faxFrom() const { return m_faxFrom; }

    // The title the user chose (per-user value valueName), else the standard one.
    void restoreTitle(const QString &valueName);
    // The input box "编辑" proposing the standard title; a text that is not
    // blank becomes the title and is kept; anything else changes nothing.
    void editTitle(const QString &valueName);

    // Shows the fax lines with the remembered sender; blank lines get the
    // recipient text and "[传真来自]：". Returns the height they take.
    int showFax(const QString &recipient);
    // Hides and empties them, keeping the sender line first.
    void hideFax();
    // Keeps a sender line that is not blank (a save with the lines shown).
    void rememberSender();

signals:
    void titleDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_standard;
    QLabel *m_title;
    QLineEdit *m_faxTo;
    QLineEdit *m_faxFrom;
};
