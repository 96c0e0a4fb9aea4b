#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace stormcrest {

// The keyboard as the main window shows it: the case, every keycap with its printed label and
// the places of programmable keys 1-10 on the case's sides, all drawn as vectors from the
// keyboard geometry table, so the picture is crisp at any scale and lies exactly under the hot
// spots placed from the same table.
class KeyboardPicture {
  public:
    // The face of a cap is shaded from its top colour down to its bottom colour.
    struct CapLook {
        QColor edge;
        QColor faceTop;
        QColor faceBottom;
        QColor legend;
    };
    // A cap's legend: the font it is set in and its lines, centred on the cap's face.
    struct Legend {
        QFont font;
        QStringList lines;
    };

    static const QColor CaseColour;
    static const CapLook StandardCap;
    static const CapLook PlaceCap;
    static const QColor CapEdgeColour;
    static const QColor PlaceEdgeColour;
    // The legends' type is never larger than these, so that no key shouts: a single letter or
    // figure, and a word or pair of symbols.
    static constexpr int LargestGlyphPixels = 9;
    static constexpr int LargestWordPixels = 8;

    // The legends are Latin whatever the window's language, as on the keyboard itself.
    static QFont legendFont() { return QFont(QStringLiteral("Arial")); }

    // Draws in main-window client coordinates; legends take the family of labelFont.
    static void paint(QPainter& painter, const QFont& labelFont = legendFont());
    // The legend of standard key n (1..104) and of place n (1..10), in the largest type its cap
    // allows up to the largest above, its words on two lines where that allows larger type.
    static Legend keyLegend(int keyNumber, const QFont& labelFont);
    static Legend placeLegend(int placeNumber, const QFont& labelFont);
    // Where a cap's legend goes: its face, the cap less its rim and lower lip.
    static QRectF faceOf(const QRectF& cap);

  private:
    static Legend fitted(const QString& text, const QRectF& cap, const QFont& font);
    static bool fits(const QFont& font, const QStringList& lines, const QRectF& cap);
    static void paintCase(QPainter& painter);
    static void paintCap(QPainter& painter, const QRectF& cap, const CapLook& look);
    static void paintLegend(QPainter& painter, const QRectF& cap, const Legend& legend,
                            const QColor& colour);
};

}  // namespace stormcrest
