/*
 * Builds Form1's fixed layout from constant tables: each row of FieldLooks becomes a QLineEdit or
 * a QLabel placed in twips, and a caption table adds the labels that name those fields. The window
 * calls makeFields first and hands the result to makeCaptions, so each caption can take its field
 * as buddy. showHourCaption later finds the hour caption again by its object name and "index"
 * property. Colours go through withColours, which writes the same two roles into every colour
 * group, and setFieldColours lays the desktop's selection colours over a text field's fixed ones.
 */
#include "clockform.h"

#include "clockobjectnames.h"
#include "coretext.h"
#include "picturecatalogue.h"
#include "quitbutton.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora::form {

namespace {

constexpr QRgb LightBlue = qRgb(192, 192, 255);
constexpr QRgb DarkGrey = qRgb(64, 64, 64);

// Fonts are set in pixels, so that every text fits its fixed field whatever
// the desktop's font size and dots per inch.
QFont sansFont(int pixelSize)
{
    QFont font;
    // The first family present on the system is used, and the SansSerif hint picks a fallback when
    // neither is.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// ReadOnly keeps focus and selection but refuses typing; Disabled also takes the field out of the
// tab order; Editable lets the user type over the shown value.
enum class Input { ReadOnly, Editable, Disabled };

enum class FieldFont { MsSans, WindowDefault };

// Where each field stands, how it looks and what a screen reader calls it, in
// the order of ClockFields; places in twips. A display image takes the size of
// its picture, and its accessible name goes on with what the picture shows
// ("Tagesplanet: Mars").
struct FieldLook {
    std::string_view objectName;
    // A row that leaves width and height at 0 suits a display, since makeDisplay uses only x and
    // y.
    int x, y, width = 0, height = 0;
    QRgb text = White;
    bool framed = false;
    FieldFont font = FieldFont::MsSans;
    Input input = Input::Editable;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
    QMargins textMargins = {};
    const char *accessibleName;
    const char *accessibleDescription;
};

// Row i styles ClockFields[i]; the static_assert below stops the build if a row is added, removed
// or moved without the same change there.
constexpr std::array FieldLooks{
    FieldLook{.objectName = "TagesplanetTXT",
              .x = 720,
              .y = 135,
              .width = 3015,
              .height = 315,
              .input = Input::ReadOnly,
              .accessibleName = "Tagesplanet",
              .accessibleDescription = "Planet, der den Planetentag regiert, mit seinem Stichwort"},
    FieldLook{.objectName = "FunktionTXT",
              .x = 5265,
              .y = 90,
              .width = 2895,
              .height = 375,
              .framed = true,
              .accessibleName = "Funktionskreis",
              .accessibleDescription = "Funktionswörter des Organs der laufenden Planetenstunde"},
    // The number and the caption right of it read as one ordinal ("7. Stunde:"):
    // no margin on the right, text on the caption's line.
    FieldLook{.objectName = "PStundeTXT",
              .x = 60,
              .y = 6525,
              .width = 375,
              .height = 390,
              .alignment = Qt::AlignRight,
              .textMargins = QMargins(0, -1, -2, 0),
              .accessibleName = "Planetenstunde",
              .accessibleDescription = "Nummer der laufenden Planetenstunde, 1 bis 24, gezählt ab Sonnenaufgang"},
    FieldLook{.objectName = "StundenplanetTXT",
              .x = 1230,
              .y = 6510,
              .width = 3495,
              .height = 375,
              .framed = true,
              .accessibleName = "Stundenplanet",
              .accessibleDescription = "Planet, der die laufende Planetenstunde regiert, mit seinem Stichwort"},
    FieldLook{.objectName = "Datum",
              .x = 5040,
              .y = 6480,
              .width = 1095,
              .height = 375,
              .text = LightBlue,
              .font = FieldFont::WindowDefault,
              .input = Input::Disabled,
              .accessibleName = "Datum",
              .accessibleDescription = "Heutiges Datum"},
    FieldLook{.objectName = "Text1",
              .x = 6180,
              .y = 6480,
              .width = 1350,
              .height = 375,
              .font = FieldFont::WindowDefault,
              .input = Input::Disabled,
              .accessibleName = "Ort",
              .accessibleDescription = "Ort, für den die Zeiten von Sonnenaufgang und Sonnenuntergang gelten"},

    FieldLook{.objectName = "TPlanet",
              .x = 120,
              .y = 480,
              .accessibleName = "Tagesplanet",
              .accessibleDescription = "Bild des Planeten, der den Planetentag regiert"},
    FieldLook{.objectName = "SPlanet",
              .x = 90,
              .y = 3495,
              .accessibleName = "Stundenplanet",
              .accessibleDescription = "Bild des Planeten, der die laufende Planetenstunde regiert"},
    FieldLook{.objectName = "KREIS",
              .x = 3120,
              .y = 465,
              .accessibleName = "Funktionskreis",
              .accessibleDescription = "Organuhr: zwölf Organe im Kreis, das Organ der laufenden Stunde oben"},
    FieldLook{.objectName = "ENERGIE",
              .x = 9000,
              .y = 4920,
              .accessibleName = "solare Stundenenergie",
              .accessibleDescription = "Bild der solaren Stundenenergie des Organs der laufenden Stunde"},
    FieldLook{.objectName = "STierkreis",
              .x = 9000,
              .y = 480,
              .accessibleName = "Tierkreis siderisch",
              .accessibleDescription = "Sternbild, in dem die Sonne heute steht"},
    FieldLook{.objectName = "TTierkreis",
              .x = 9000,
              .y = 2640,
              .accessibleName = "Jahreszeit tropisch",
              .accessibleDescription = "Tierkreiszeichen der Jahreszeit"},
};

// Compares sizes first, so the loop never indexes past the end of FieldLooks; then compares object
// names position by position.
constexpr bool looksFollowClockFields()
{
    if (FieldLooks.size() != ClockFields.size())
        return false;
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (FieldLooks[i].objectName != ClockFields[i].objectName)
            return false;
    return true;
}
static_assert(looksFollowClockFields());

QLineEdit *makeField(QWidget *parent, const FieldLook &look)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(qs(look.objectName));
    field->setGeometry(twipsRect(look.x, look.y, look.width, look.height));
    // Every field gets one of two pixel-sized fonts, so its fixed geometry holds on any dpi.
    field->setFont(look.font == FieldFont::MsSans ? msSansFont() : windowDefaultFont());
    field->setAccessibleName(QString::fromUtf8(look.accessibleName));
    field->setAccessibleDescription(QString::fromUtf8(look.accessibleDescription));
    // Text at the top, level with the captions beside the fields.
    field->setAlignment(look.alignment | Qt::AlignTop);
    field->setTextMargins(look.textMargins);
    field->setFrame(look.framed);
    // Only ReadOnly rows are read-only; Disabled rows stay writable but can't be reached, since
    // they are disabled and take no focus.
    field->setReadOnly(look.input == Input::ReadOnly);
    if (look.input == Input::Disabled) {
        field->setEnabled(false);
        field->setFocusPolicy(Qt::NoFocus);
    }
    return field;
}

QLabel *makeDisplay(QWidget *parent, const FieldLook &look)
{
    auto *display = new QLabel(parent);
    display->setObjectName(qs(look.objectName));
    // A zero-sized rectangle turned into pixels only for its top-left corner; the label's size is
    // set later, from the picture it shows.
    display->move(twipsRect(look.x, look.y, 0, 0).topLeft());
    display->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No accessible name here: the code that shows a picture sets it from accessibleNameOf plus
    // what the picture shows.
    display->setAccessibleDescription(QString::fromUtf8(look.accessibleDescription));
    return display;
}

}  // namespace

QRect twipsRect(int x, int y, int width, int height)
{
    // Each value is converted on its own, so the right edge is round(x) + round(width), not
    // round(x + width).
    return QRect(twipsToWholePixels(x), twipsToWholePixels(y), twipsToWholePixels(width), twipsToWholePixels(height));
}

// "MS Sans Serif" 9.75 pt at 96 dpi.
QFont msSansFont()
{
    // 9.75 pt × 96 / 72 = 13 px.
    return sansFont(13);
}

// The window's default font, which Datum, Text1, the notice and Ende show; at
// 11 px a long short-date form ("13 Dec 2026") still fits Datum.
QFont windowDefaultFont()
{
    return sansFont(11);
}

// Same colours in every state, so that disabled fields keep theirs.
QPalette withColours(QPalette palette, QPalette::ColorRole textRole, QRgb text, QPalette::ColorRole groundRole,
                     QRgb ground)
{
    // Disabled is included, so Datum and Text1, which are always disabled, keep LightBlue and
    // white instead of the style's greyed text.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The palette was taken by value, so the caller's palette is untouched; only the returned
        // copy changes.
        palette.setColor(group, textRole, QColor::fromRgb(text));
        palette.setColor(group, groundRole, QColor::fromRgb(ground));
    }
    return palette;
}

void setColours(QWidget *widget, QPalette::ColorRole textRole, QRgb text, QPalette::ColorRole groundRole, QRgb ground)
{
    widget->setPalette(withColours(widget->palette(), textRole, text, groundRole, ground));
}

Fields makeFields(QWidget *window)
{
    // Value-initialised to null pointers; the loop below fills all twelve slots.
    Fields fields{};
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (ClockFields[i].kind == FieldKind::Text)
            fields[i] = makeField(window, FieldLooks[i]);
        else
            fields[i] = makeDisplay(window, FieldLooks[i]);
    }
    return fields;
}

void makeCaptions(QWidget *window, const Fields &fields)
{
    // index tells captions apart, since all share one object name; field is a ClockFields object
    // name that fieldIndex turns into a slot of fields.
    struct Caption {
        int index;
        const char *text;
        int x, y, width, height;  // twips
        Qt::AlignmentFlag alignment;
        std::string_view field;  // the field it names, its buddy
    };
    // Two captions each name STierkreis and TTierkreis, so those displays have two buddies; the
    // hour caption's index 1 is what showHourCaption looks for.
    static constexpr Caption captions[] = {
        {.index = 0,
         .text = "Tag:",
         .x = 195,
         .y = 120,
         .width = 1335,
         .height = 375,
         .alignment = Qt::AlignLeft,
         .field = "TagesplanetTXT"},
        {.index = 2,
         .text = "Funktionskreis:",
         .x = 3600,
         .y = 120,
         .width = 1575,
         .height = 375,
         .alignment = Qt::AlignRight,
         .field = "FunktionTXT"},
        {.index = 1,
         .text = ". Stunde:",
         .x = 420,
         .y = 6525,
         .width = 1575,
         .height = 375,
         .alignment = Qt::AlignLeft,
         .field = "PStundeTXT"},
        {.index = 6,
         .text = "Tierkreis",
         .x = 9120,
         .y = 240,
         .width = 1095,
         .height = 375,
         .alignment = Qt::AlignLeft,
         .field = "STierkreis"},
        {.index = 3,
         .text = "(siderisch)",
         .x = 10080,
         .y = 240,
         .width = 1095,
         .height = 375,
         .alignment = Qt::AlignLeft,
         .field = "STierkreis"},
        {.index = 5,
         .text = "Jahreszeit",
         .x = 9120,
         .y = 2280,
         .width = 1095,
         .height = 375,
         .alignment = Qt::AlignLeft,
         .field = "TTierkreis"},
        {.index = 4,
         .text = "(tropisch)",
         .x = 10200,
         .y = 2280,
         .width = 1095,
         .height = 375,
         .alignment = Qt::AlignLeft,
         .field = "TTierkreis"},
        {.index = 7,
         .text = "solare Stundenenergie",
         .x = 9120,
         .y = 4440,
         .width = 1695,
         .height = 615,
         .alignment = Qt::AlignHCenter,
         .field = "ENERGIE"},
    };
    for (const Caption &c : captions) {
        // Created after the fields and so stacked above them; the window raises its text fields
        // afterwards so the fields still take the clicks.
        auto *label = new QLabel(QString::fromUtf8(c.text), window);
        label->setObjectName(objectname::caption);
        // Read back by showHourCaption; the notice takes 8, after the eight captions' 0 to 7.
        label->setProperty("index", c.index);
        label->setGeometry(twipsRect(c.x, c.y, c.width, c.height));
        label->setFont(msSansFont());
        label->setAlignment(c.alignment | Qt::AlignTop);
        // Only the energy caption's box is 615 twips high rather than 375, room for its words to
        // wrap onto a second line.
        label->setWordWrap(c.index == 7);
        setColours(label, QPalette::WindowText, White, QPalette::Window, Black);
        // Screen readers name the field after its caption.
        label->setBuddy(fields[fieldIndex(c.field)]);
    }
    // The copyright notice grows to fit its text.
    auto *notice = new QLabel(QStringLiteral("© 2026 Velmora"), window);
    notice->setObjectName(objectname::caption);
    notice->setProperty("index", 8);
    notice->setFont(windowDefaultFont());
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(notice, QPalette::WindowText, DarkGrey, QPalette::Window, Black);
    // The notice's least place is 1545 × 195 twips; expandedTo keeps the larger width and the
    // larger height of that and the text's size hint, so it grows but never shrinks below it.
    const QRect noticePlace = twipsRect(8220, 6480, 1545, 195);
    notice->setGeometry(QRect(noticePlace.topLeft(), noticePlace.size().expandedTo(notice->sizeHint())));
}

void showHourCaption(QWidget *window, bool afterANumber)
{
    // Without a number before it, the ordinal's dot would stand alone.
    const QString text = afterANumber ? QStringLiteral(". Stunde:") : QStringLiteral("Stunde:");
    // Called on each tick, so the text is set only when it changes; the window passes
    // face.polar.empty(), giving "Stunde:" alone at a place whose day has no hours.
    for (QLabel *label : window->findChildren<QLabel *>(QString(objectname::caption)))
        if (label->property("index").toInt() == 1 && label->text() != text)
            label->setText(text);
}

QuitButton *makeQuitButton(QWidget *window)
{
    auto *quit = new QuitButton(QStringLiteral("Ende"), window);
    quit->setObjectName(objectname::quitButton);
    // The parent window owns the button; the caller connects its clicked signal.
    quit->setGeometry(twipsRect(10515, 6495, 735, 375));
    quit->setFont(windowDefaultFont());
    quit->setToolTip(QStringLiteral("Beendet Kalender"));
    setColours(quit, QPalette::WindowText, White, QPalette::Window, Black);
    quit->setCursor(Qt::PointingHandCursor);
    return quit;
}

// The field's fixed colours, and for selected text the desktop's, made legible.
void setFieldColours(QLineEdit *field, std::size_t index, const QPalette &desktop)
{
    const FieldLook &look = FieldLooks[index];
    // Text and black ground go into all three groups first; the loop then overwrites only the
    // selection roles.
    QPalette palette = withColours(field->palette(), QPalette::Text, look.text, QPalette::Base, Black);
    // Disabled is left out, so a disabled field keeps the selection colours its palette already
    // had.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(group, role, desktop.color(group, role));
    field->setPalette(palette);
    // Only FunktionTXT and StundenplanetTXT are framed; their gray border comes from the style
    // sheet, whose colours must repeat the palette's.
    if (look.framed) {
        // A style sheet border replaces the palette's colours, so they all go in too.
        field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: black; selection-color: %2;"
                                            " selection-background-color: %3; border: 1px solid rgb(128, 128, 128);"
                                            " padding: 1px 1px 0 1px; }")
                                 .arg(QColor::fromRgb(look.text).name(),
                                      desktop.color(QPalette::HighlightedText).name(),
                                      desktop.color(QPalette::Highlight).name()));
    }
}

QString accessibleNameOf(std::size_t field)
{
    // field must be below ClockFields.size(), as FieldLooks is indexed without a check.
    return QString::fromUtf8(FieldLooks[field].accessibleName);
}

}  // namespace velmora::form
