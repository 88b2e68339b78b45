#pragma once
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The painting that gives panels, splitters, tab strips and sign pictures
// their look.
class PanelPainter
{
public:
    // Painting for OwnerDrawnPanel::OnPaint and splitter handles (W and H are
    // Sender's size), and pictures drawn into image labels.
    static void paintRoundPanel(QWidget *Sender, QPainter &Canvas);
    static void paintFlatPanel(QWidget *Sender, QPainter &Canvas);
    static void paintSplitterGrip(QWidget *Sender, QPainter &Canvas);
    static void drawTabStrip(QLabel *Image, const QString &Captions, int Selected);
    static void drawSignImage(QLabel *Image, int Index, bool Small);
};
