#pragma once
#include <QDialog>

class QTableWidget;
class QToolButton;
class QLabel;

// "复选产品": a copy of a document's line grid in which the user unticks the
// lines that should not be taken over. Works on the layout of the extended
// line grid: row 0 the titles, lines from row 1, column 6 the line number;
// the tick is a hidden last column holding "1" or "0".
class LineTickDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LineTickDialog(QWidget *parent = nullptr);

    QTableWidget *grid() const { return SG_Main; }

    // Mode 0 copies Source (the frame's grid) into Target (this dialog's
    // grid) with every row ticked; mode 1 copies the ticked rows of Source
    // back into Target, renumbered; other modes only empty Target. Returns
    // Target's row count.
    static int CopyTickedLines(QTableWidget *Source, QTableWidget *Target, int Mode);

    void SG_MainSelectCell(int row, int column);
    void SBtn_SelectAllTitle_SFClick();
    void SBtn_UnSelectAllTitle_SFClick();
    bool ticked(int row) const;

private:
    int tickColumn() const;
    void repaintTicks();

    QTableWidget *SG_Main;
    QToolButton *SBtn_SelectAllTitle_SF;
    QToolButton *SBtn_UnSelectAllTitle_SF;
    QToolButton *SBtn_Save;
    QToolButton *SBtn_Close;
};
