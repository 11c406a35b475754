/*
 * Paints the program's icon with QPainter on a 64-unit square scaled to each requested pixel size,
 * so one drawing serves every resolution. The pixmaps are gathered into one QIcon, which picks the
 * nearest size wherever it is displayed.
 */
#include "gui/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace morvane::gui
{

namespace
{

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 64-unit design onto the pixmap: at size 16 the factor is 0.25, so the folder tab's
    // corner at (4, 14) lands at (1, 3.5).
    painter.scale(size / 64.0, size / 64.0);

    // The folder.
    const QColor folderEdge(150, 100, 20);
    painter.setPen(QPen(folderEdge, 2));
    painter.setBrush(QColor(240, 190, 80));
    QPainterPath tab;
    tab.moveTo(4, 14);
    tab.lineTo(22, 14);
    tab.lineTo(27, 19);
    tab.lineTo(60, 19);
    tab.lineTo(60, 54);
    tab.lineTo(4, 54);
    tab.closeSubpath();
    painter.drawPath(tab);
    painter.setBrush(QColor(250, 210, 110));
    painter.drawRoundedRect(QRectF(4, 24, 56, 30), 3, 3);

    // The padlock over it.
    const QColor steel(60, 65, 75);
    painter.setPen(QPen(steel, 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: 180 * 16 sweeps the upper half from three o'clock
    // anticlockwise, the shackle's curve.
    painter.drawArc(QRectF(33, 22, 20, 22), 0, 180 * 16);
    painter.drawLine(QPointF(33, 33), QPointF(33, 38));
    painter.drawLine(QPointF(53, 33), QPointF(53, 38));
    painter.setPen(QPen(steel, 2));
    painter.setBrush(QColor(90, 100, 115));
    painter.drawRoundedRect(QRectF(28, 36, 30, 24), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 235));
    painter.drawEllipse(QPointF(43, 45), 3.5, 3.5);
    painter.drawRect(QRectF(41.5, 46, 3, 8));
    return pixmap;
}

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(DrawIcon(size));
    return icon;
}

} // namespace morvane::gui
