#include "figurefields.h"

#include "editorobjectnames.h"
#include "figures/figurekeys.h"
#include "utf8view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace zorvane {

// How a field looks, in the order the dialog shows the fields and Tab
// reaches them. kinds picks, of a key that two kinds read differently, the
// rows the field serves; the key table says which kinds show it.
struct FieldLook {
    std::string_view key;
    unsigned kinds;
    std::string_view label;  // with its mnemonic
    QLatin1StringView objectName;
    bool checkBox;  // a choice of two as one box, ticked for the second
};

namespace {

constexpr unsigned VenusEarth = kindBit(FigureKind::VenusEarthChord);
constexpr unsigned Conj = kindBit(FigureKind::Conjunction);

// clang-format off
constexpr std::array Looks{
    FieldLook{"T",  EveryKind,  "&Titel",                   objectname::figureCaption,          false},
    FieldLook{"B",  EveryKind,  "&Beschreibung",            objectname::figureDescription,      false},
    FieldLook{"S",  EveryKind,  "&Maßstab",                 objectname::figureCanvas,           false},
    FieldLook{"L",  EveryKind,  "&Linien oder Punkte",      objectname::figureMarks,            false},
    FieldLook{"K",  EveryKind,  "&Körper",                  objectname::figureBody,             false},
    FieldLook{"r",  EveryKind,  "&Rate",                    objectname::figureRate,             false},
    FieldLook{"s",  EveryKind,  "&Schritt",                 objectname::figureStep,             false},
    FieldLook{"P",  EveryKind,  "Konjunktions&intervall",   objectname::figureInterval,         false},
    FieldLook{"n",  EveryKind,  "&Jede n-te Konjunktion",   objectname::figureMultiple,         false},
    FieldLook{"G",  EveryKind,  "&Grenze",                  objectname::figureBound,            false},
    FieldLook{"N",  EveryKind,  "Grenze in Sc&hritten",     objectname::figureBoundSteps,       false},
    FieldLook{"f",  EveryKind,  "&Faktor der Grenze",       objectname::figureFactor,           false},
    FieldLook{"E",  VenusEarth, "Erd&ort",                  objectname::figureEarthPlace,       false},
    FieldLook{"E",  Conj,       "Auch die Sehne der &Erde", objectname::figureEarthChord,       true},
    // The second loop's are labelled as the first's: their names tell them apart.
    FieldLook{"K2", EveryKind,  "Kör&per",                  objectname::figureSecondBody,       false},
    FieldLook{"r2", EveryKind,  "R&ate",                    objectname::figureSecondRate,       false},
    FieldLook{"n2", EveryKind,  "Vielfaches &des Schritts", objectname::figureSecondMultiple,   false},
    FieldLook{"N2", EveryKind,  "Grenze in S&chritten",     objectname::figureSecondBoundSteps, false},
};
// clang-format on

// Two looks of one key serve kinds apart.
constexpr bool oneLookPerKeyAndKind(const auto &looks)
{
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            if (looks[i].key == looks[j].key && (looks[i].kinds & looks[j].kinds) != 0)
                return false;
    return true;
}
static_assert(oneLookPerKeyAndKind(Looks));

// The second loop's values when a figure has none: those OwnFigure starts with.
const OwnFigure::SecondLoop DefaultSecond{};

// The key table's row a look stands for: the first of its key among its kinds.
const FigureKey &rowOf(const FieldLook &look)
{
    for (const FigureKey &key : figureKeys())
        if (key.key == look.key && (key.kinds & look.kinds) != 0)
            return key;
    qFatal("No key %s in the key table", look.key.data());
}

// A label's text as a screen reader says it.
QString spoken(const FieldLook &look, const FigureKey &key)
{
    const QString label = fromView(look.label).remove(u'&');
    return key.secondLoop ? label + u" der zweiten Schleife"_s : label;
}

// The description as a text field shows it, and as the figure keeps it.
QString shownDescription(const QString &kept)
{
    return QString(kept).replace(u"\r\n"_s, u"\n"_s);
}
QString keptDescription(const QString &shown)
{
    QString text = shown;
    text.replace(u"\r\n"_s, u"\n"_s);
    return text.replace(u'\n', u"\r\n"_s);
}

}  // namespace

FigureFields::FigureFields(QWidget *parent, QFormLayout *form, QFormLayout *secondForm) : QObject(parent)
{
    for (const FieldLook &look : Looks) {
        const FigureKey &key = rowOf(look);
        QWidget *widget = nullptr;
        if (look.checkBox) {
            auto *box = new QCheckBox(fromView(look.label), parent);
            connect(box, &QCheckBox::toggled, this, &FigureFields::edited);
            widget = box;
        } else {
            switch (key.form) {
            case ValueForm::Lines: {
                auto *edit = new QPlainTextEdit(parent);
                edit->setTabChangesFocus(true);
                // Three whole lines, whatever the font, and a part of the next
                // to tell that there is more.
                edit->setFixedHeight(int(edit->fontMetrics().lineSpacing() * 3.5) + 2 * edit->frameWidth()
                                     + int(edit->document()->documentMargin() * 2));
                connect(edit, &QPlainTextEdit::textChanged, this, &FigureFields::edited);
                widget = edit;
                break;
            }
            case ValueForm::Body: {
                auto *combo = new QComboBox(parent);
                for (const BodyInfo &body : bodies())
                    combo->addItem(fromView(body.name));
                connect(combo, &QComboBox::currentIndexChanged, this, &FigureFields::edited);
                widget = combo;
                break;
            }
            case ValueForm::Rate:
            case ValueForm::Interval: {
                // A named number of the catalogue, or any number typed.
                auto *combo = new QComboBox(parent);
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                for (const NamedNumber &named : key.form == ValueForm::Rate ? namedRates() : namedIntervals())
                    combo->addItem(fromView(named.name));
                combo->lineEdit()->setAccessibleName(spoken(look, key));
                connect(combo, &QComboBox::currentTextChanged, this, &FigureFields::edited);
                widget = combo;
                break;
            }
            case ValueForm::Choice: {
                auto *combo = new QComboBox(parent);
                for (const KeyChoice &choice : key.choices)
                    combo->addItem(fromView(choice.shown), fromView(choice.value));
                connect(combo, &QComboBox::currentIndexChanged, this, &FigureFields::edited);
                widget = combo;
                break;
            }
            case ValueForm::Line:
            case ValueForm::Whole:
            case ValueForm::Number:
            case ValueForm::Derived: {
                auto *edit = new QLineEdit(parent);
                connect(edit, &QLineEdit::textChanged, this, &FigureFields::edited);
                widget = edit;
                break;
            }
            }
        }
        widget->setObjectName(look.objectName);
        widget->setAccessibleName(spoken(look, key));
        QFormLayout *into = key.secondLoop ? secondForm : form;
        if (look.checkBox)
            into->addRow(widget);
        else
            into->addRow(fromView(look.label), widget);
        m_fields.push_back({&look, widget, into});
    }
}

const FigureFields::Field *FigureFields::fieldOf(std::string_view key, FigureKind kind) const
{
    if (!figureKey(key, kind))
        return nullptr;
    for (const Field &field : m_fields)
        if (field.look->key == key && (field.look->kinds & kindBit(kind)) != 0)
            return &field;
    return nullptr;
}

QWidget *FigureFields::field(std::string_view key, FigureKind kind) const
{
    const Field *found = fieldOf(key, kind);
    return found ? found->widget : nullptr;
}

bool FigureFields::hasSecondLoop(FigureKind kind)
{
    const std::span<const FigureKey> keys = figureKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [kind](const FigureKey &key) { return key.secondLoop && key.belongsTo(kind); });
}

QString FigureFields::text(const Field &field) const
{
    QWidget *widget = field.widget;
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
        return keptDescription(text->toPlainText());
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        return box->isChecked() ? fromView(rowOf(*field.look).choices[1].value) : QString();
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo->isEditable())
        return combo->currentText();
    const QVariant data = combo->currentData();
    return data.isValid() ? data.toString() : combo->currentText();
}

void FigureFields::setText(const Field &field, const QString &text)
{
    QWidget *widget = field.widget;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->setPlainText(shownDescription(text));
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->setChecked(text == fromView(rowOf(*field.look).choices[1].value));
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->isEditable()) {
            combo->setCurrentText(text);
        } else {
            int index = combo->findData(text);
            if (index < 0)
                index = combo->findText(text);
            combo->setCurrentIndex(std::max(index, 0));
        }
    }
}

void FigureFields::showFigure(const OwnFigure &figure)
{
    // The second loop's stand in a box of their own, which the dialog shows or hides.
    for (const Field &field : m_fields)
        if (!rowOf(*field.look).secondLoop)
            field.form->setRowVisible(field.widget, fieldOf(field.look->key, figure.kind) == &field);

    // What the figure's text form leaves out: empty, or the kind's own marks,
    // or the second loop OwnFigure starts with.
    for (const Field &field : m_fields)
        setText(field, QString());
    if (const Field *marks = fieldOf("L", figure.kind))
        setText(*marks, fromView(figureKey("L", figure.kind)->choices[figure.dots ? 1 : 0].value));
    const OwnFigure::SecondLoop second = figure.second.value_or(DefaultSecond);
    const auto setSecond = [&](std::string_view key, const QString &text) {
        for (const Field &field : m_fields)
            if (field.look->key == key)
                setText(field, text);
    };
    setSecond("K2", fromView(bodyInfo(second.body).name));
    setSecond("n2", QString::number(second.multiple));
    setSecond("N2", QString::number(second.boundSteps));
    setSecond("r2", QString::number(second.rate, 'g', 17));
    for (const FigureValue &value : figureValues(figure))
        if (const Field *field = fieldOf(value.key, figure.kind))
            setText(*field, QString::fromStdString(value.value));
}

std::vector<FigureValue> FigureFields::values(FigureKind kind, bool withSecondLoop) const
{
    std::vector<FigureValue> values;
    for (const FigureKey &key : figureKeys()) {
        if (!key.belongsTo(kind) || (key.secondLoop && !withSecondLoop))
            continue;
        const Field *field = fieldOf(key.key, kind);
        if (!field)
            continue;
        const QString text = this->text(*field);
        // A step or an interval, a bound in steps or a fixed one: the one given.
        if (key.isRequiredIn(kind) || key.secondLoop || !text.isEmpty())
            values.push_back({std::string(key.key), text.toStdString()});
    }
    return values;
}

}  // namespace zorvane
