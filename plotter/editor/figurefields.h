#pragma once
// The fields of a figure's values in "Figur bearbeiten …", made from the
// key table (figures/figurekeys.h): a field per key, or per key and kind
// where two kinds read a key differently (the Earth's place of venus-erde,
// the Earth's chord of konjunktion). Which fields a kind shows, which of
// their values it hands on and which it may leave empty, the table says;
// here is only how each looks.

#include "figures/figuretext.h"

#include <QObject>
#include <QString>

#include <string_view>
#include <vector>

class QFormLayout;
class QWidget;

namespace zorvane {

struct FieldLook;

class FigureFields : public QObject {
    Q_OBJECT
public:
    // Adds the fields to the two forms, the first loop's and the second
    // loop's, as children of parent.
    FigureFields(QWidget *parent, QFormLayout *form, QFormLayout *secondForm);

    // Shows the fields of the figure's kind, filled with its values; a
    // value its text leaves out shows as the figure has it.
    void showFigure(const OwnFigure &figure);

    // The values the fields hold for a figure of the kind: a value the kind
    // requires even when empty, so that it is refused as it stands; the
    // second loop's with it or not at all.
    std::vector<FigureValue> values(FigureKind kind, bool withSecondLoop) const;

    // The field of the key in a figure of the kind; none when the kind has none.
    QWidget *field(std::string_view key, FigureKind kind) const;

    // Whether the kind has a second loop, whose fields stand in a form of their own.
    static bool hasSecondLoop(FigureKind kind);

signals:
    // A field's value changed, by the user or by showFigure().
    void edited();

private:
    struct Field {
        const FieldLook *look;
        QWidget *widget;
        QFormLayout *form;
    };

    const Field *fieldOf(std::string_view key, FigureKind kind) const;
    QString text(const Field &field) const;
    void setText(const Field &field, const QString &text);

    std::vector<Field> m_fields;
};

}  // namespace zorvane
