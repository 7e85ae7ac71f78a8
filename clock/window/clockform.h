#pragma once
// Form1 as it is laid out: where each of the twelve fields of ClockFields
// stands, how it looks and what a screen reader calls it, one row per field;
// the captions, the copyright notice and "Ende". Places are in twips, the
// unit of the form's layout, turned into whole pixels here.

#include "clockfields.h"

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <array>
#include <cstddef>

class QLineEdit;
class QWidget;

namespace velmora {

class QuitButton;

namespace form {

inline constexpr QRgb White = qRgb(255, 255, 255);
inline constexpr QRgb Black = qRgb(0, 0, 0);

QRect twipsRect(int x, int y, int width, int height);

// "MS Sans Serif" 9.75 pt at 96 dpi, which the fields and captions show.
QFont msSansFont();
// The window's default font, which Datum, Text1, the notice and Ende show.
QFont windowDefaultFont();

// Same colours in every state, so that disabled fields keep theirs.
QPalette withColours(QPalette palette, QPalette::ColorRole textRole, QRgb text, QPalette::ColorRole groundRole,
                     QRgb ground);
void setColours(QWidget *widget, QPalette::ColorRole textRole, QRgb text, QPalette::ColorRole groundRole, QRgb ground);

// The fields in the order of ClockFields: a text field (QLineEdit) or a
// display image (QLabel), each named by its row's object name.
using Fields = std::array<QWidget *, ClockFields.size()>;
Fields makeFields(QWidget *window);
// The captions, each the buddy of the field it names, and the copyright notice.
void makeCaptions(QWidget *window, const Fields &fields);
// ". Stunde:" after the hour's number; "Stunde:" where a place has no hour.
void showHourCaption(QWidget *window, bool afterANumber);
// "Ende", a label that is a button.
QuitButton *makeQuitButton(QWidget *window);

// A text field's fixed colours, and for selected text the desktop's, made legible.
void setFieldColours(QLineEdit *field, std::size_t index, const QPalette &desktop);
// What a screen reader calls the field; a display's name goes on with what it shows.
QString accessibleNameOf(std::size_t field);

}  // namespace form

}  // namespace velmora
