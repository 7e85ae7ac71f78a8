#include "figuredialog.h"

#include "figurepreviewer.h"
#include "figures/figurecatalogue.h"
#include "editorobjectnames.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

// Which kinds show a field, one bit each.
constexpr unsigned bitOf(FigureKind kind)
{
    return 1u << unsigned(kind);
}
constexpr unsigned VenusEarth = bitOf(FigureKind::VenusEarthChord);
constexpr unsigned Geo = bitOf(FigureKind::Geocentric);
constexpr unsigned Helio = bitOf(FigureKind::EarthChord);
constexpr unsigned Conj = bitOf(FigureKind::Conjunction);
constexpr unsigned Every = VenusEarth | Geo | Helio | Conj;

enum class Input { Line, Text, Body, Rate, Interval, Marks, EarthPlace, EarthChord };

// The fields in the order they are shown and reached by Tab. The key is the
// text form's; "E" means the Earth's place in a venus-erde figure and, as
// "E+", the Earth's chord in a konjunktion figure.
struct DialogRow {
    std::string_view key;
    std::string_view label;  // with its mnemonic
    Input input;
    unsigned kinds;
    bool secondLoop;
    QLatin1StringView objectName;
};
constexpr std::array Fields{
    DialogRow{"T", "&Titel", Input::Line, Every, false, objectname::figureCaption},
    DialogRow{"B", "&Beschreibung", Input::Text, Every, false, objectname::figureDescription},
    DialogRow{"S", "&Maßstab", Input::Line, Every, false, objectname::figureCanvas},
    DialogRow{"L", "&Linien oder Punkte", Input::Marks, Every, false, objectname::figureMarks},
    DialogRow{"K", "&Körper", Input::Body, Every, false, objectname::figureBody},
    DialogRow{"r", "&Rate", Input::Rate, Every, false, objectname::figureRate},
    DialogRow{"s", "&Schritt", Input::Line, VenusEarth | Helio, false, objectname::figureStep},
    DialogRow{"P", "Konjunktions&intervall", Input::Interval, VenusEarth | Conj, false, objectname::figureInterval},
    DialogRow{"n", "&Jede n-te Konjunktion", Input::Line, Conj, false, objectname::figureMultiple},
    DialogRow{"G", "&Grenze", Input::Line, VenusEarth | Geo | Helio, false, objectname::figureBound},
    DialogRow{"N", "Grenze in Sc&hritten", Input::Line, VenusEarth | Conj, false, objectname::figureBoundSteps},
    DialogRow{"f", "&Faktor der Grenze", Input::Line, Geo | Helio, false, objectname::figureFactor},
    DialogRow{"E", "Erd&ort", Input::EarthPlace, VenusEarth, false, objectname::figureEarthPlace},
    DialogRow{"E+", "Auch die Sehne der &Erde", Input::EarthChord, Conj, false, objectname::figureEarthChord},
    DialogRow{"K2", "Kör&per", Input::Body, Conj, true, objectname::figureSecondBody},
    DialogRow{"r2", "R&ate", Input::Rate, Conj, true, objectname::figureSecondRate},
    DialogRow{"n2", "Vielfaches &des Schritts", Input::Line, Conj, true, objectname::figureSecondMultiple},
    DialogRow{"N2", "Grenze in S&chritten", Input::Line, Conj, true, objectname::figureSecondBoundSteps},
};

// The second loop's values when a figure has none: those OwnFigure starts with.
const OwnFigure::SecondLoop DefaultSecond{};

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A label's text as a screen reader says it.
QString spoken(std::string_view label)
{
    return fromView(label).remove(u'&');
}

QString kindText(FigureKind kind)
{
    switch (kind) {
    case FigureKind::VenusEarthChord:
        return u"Sehnen vom Körper zur Erde (venus-erde)"_s;
    case FigureKind::Geocentric:
        return u"Orte von der Erde aus gesehen (geozentrisch)"_s;
    case FigureKind::EarthChord:
        return u"Sehnen von der Erde zum Körper (heliozentrisch)"_s;
    case FigureKind::Conjunction:
        return u"Orte bei Konjunktionen (konjunktion)"_s;
    }
    return {};
}

// The description as a text field shows it, and as the figure keeps it.
QString shownDescription(const std::string &kept)
{
    return QString::fromStdString(kept).replace(u"\r\n"_s, u"\n"_s);
}
QString keptDescription(const QString &shown)
{
    QString text = shown;
    text.replace(u"\r\n"_s, u"\n"_s);
    return text.replace(u'\n', u"\r\n"_s);
}

QString recentText(const OwnFigure &figure)
{
    const QString caption = figure.caption.empty() ? u"Eigene Figur"_s : QString::fromStdString(figure.caption);
    return caption + u" – "_s + QString::fromStdString(figureText(figure));
}

QComboBox *boundedCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // Long texts would make the dialog as wide as the longest; the list opens wider.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    return combo;
}

} // namespace

FigureDialog::FigureDialog(const OwnFigure &start, const QString &entryName, std::vector<OwnFigure> recent,
                           QWidget *parent)
    : QDialog(parent), m_recent(std::move(recent)), m_previewer(new FigurePreviewer(this))
{
    setObjectName(objectname::figureDialog);
    setWindowTitle(u"Figur bearbeiten"_s);
    setAccessibleName(u"Figur bearbeiten"_s);

    auto *choices = new QFormLayout;
    m_template = boundedCombo(this);
    m_template->setObjectName(objectname::figureTemplate);
    m_template->setAccessibleName(u"Vorlage"_s);
    m_template->setAccessibleDescription(u"Eine Figur der Menüs, deren Werte die Felder übernehmen"_s);
    m_template->setPlaceholderText(u"Eigene Figur"_s);
    for (const MenuItem &item : menuItems())
        if (!item.separator)
            m_template->addItem(fromView(item.menuCaption) + u": "_s + fromView(item.caption), fromView(item.name));
    choices->addRow(u"&Vorlage"_s, m_template);

    m_recentChoice = boundedCombo(this);
    m_recentChoice->setObjectName(objectname::figureRecent);
    m_recentChoice->setAccessibleName(u"Zuletzt gezeichnet"_s);
    m_recentChoice->setAccessibleDescription(u"Die zuletzt gezeichneten eigenen Figuren, die neueste zuerst"_s);
    m_recentChoice->setPlaceholderText(m_recent.empty() ? u"Noch keine"_s : u"Keine gewählt"_s);
    for (const OwnFigure &figure : m_recent) {
        m_recentChoice->addItem(recentText(figure));
        m_recentChoice->setItemData(m_recentChoice->count() - 1, QString::fromStdString(figureText(figure)),
                                    Qt::ToolTipRole);
    }
    m_recentChoice->setEnabled(!m_recent.empty());
    choices->addRow(u"Z&uletzt gezeichnet"_s, m_recentChoice);

    m_kindText = new QLabel(this);
    m_kindText->setObjectName(objectname::figureKind);
    choices->addRow(u"Art:"_s, m_kindText);

    m_form = new QFormLayout;
    m_second = new QGroupBox(u"Z&weite Schleife"_s, this);
    m_second->setObjectName(objectname::figureSecondLoop);
    m_second->setCheckable(true);
    m_second->setAccessibleName(u"Zweite Schleife"_s);
    m_second->setAccessibleDescription(u"Eine zweite Schleife über jede wievielte derselben Konjunktionen"_s);
    m_secondForm = new QFormLayout(m_second);
    buildFields();

    m_preview = new QLabel(this);
    m_preview->setObjectName(objectname::figurePreview);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setFixedSize(PreviewSide + 2 * m_preview->frameWidth(), PreviewSide + 2 * m_preview->frameWidth());
    m_preview->setAccessibleName(u"Vorschau"_s);
    m_previewCaption = new QLabel(this);
    m_previewCaption->setObjectName(objectname::figurePreviewCaption);
    // Two lines of its own rather than wrapped: its size is then what it
    // needs at any font, and the column grows with it.
    m_previewCaption->setMinimumHeight(2 * m_previewCaption->fontMetrics().lineSpacing());
    m_previewCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_problem = new QLabel(this);
    m_problem->setObjectName(objectname::figureProblem);
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setAccessibleDescription(u"Warum die Figur nicht gezeichnet werden kann"_s);

    m_text = new QLineEdit(this);
    m_text->setObjectName(objectname::figureText);
    m_text->setReadOnly(true);
    m_text->setAccessibleName(u"Figurentext"_s);
    m_text->setAccessibleDescription(u"Die Figur als eine Zeile Text, für „zorvane --figure“"_s);
    auto *textCaption = new QLabel(u"Figurentext:"_s, this);
    textCaption->setBuddy(m_text);
    m_copy = new QPushButton(u"Te&xt kopieren"_s, this);
    m_copy->setObjectName(objectname::copyFigureText);
    m_copy->setAccessibleDescription(u"Legt den Figurentext in die Zwischenablage"_s);
    m_copy->setAutoDefault(false);
    m_paste = new QPushButton(u"Text ei&nfügen"_s, this);
    m_paste->setObjectName(objectname::pasteFigureText);
    m_paste->setAccessibleDescription(u"Liest einen Figurentext aus der Zwischenablage in die Felder"_s);
    m_paste->setAutoDefault(false);

    m_buttons = new QDialogButtonBox(this);
    m_draw = m_buttons->addButton(u"&Zeichnen"_s, QDialogButtonBox::AcceptRole);
    m_draw->setObjectName(objectname::drawFigure);
    m_draw->setDefault(true);
    QPushButton *cancel = m_buttons->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    cancel->setObjectName(objectname::cancelFigure);
    cancel->setAutoDefault(false);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_draw, &QPushButton::clicked, this, &FigureDialog::draw);
    connect(m_copy, &QPushButton::clicked, this, &FigureDialog::copyText);
    connect(m_paste, &QPushButton::clicked, this, &FigureDialog::pasteText);

    // Values on the left, the preview and the second loop on the right.
    auto *right = new QVBoxLayout;
    right->addWidget(m_preview, 0, Qt::AlignHCenter);
    right->addWidget(m_previewCaption);
    right->addWidget(m_second);
    right->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addLayout(m_form, 1);
    middle->addLayout(right);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textCaption);
    textRow->addWidget(m_text, 1);
    textRow->addWidget(m_copy);
    textRow->addWidget(m_paste);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(middle);
    layout->addWidget(m_problem);
    layout->addLayout(textRow);
    layout->addWidget(m_buttons);

    connect(m_template, &QComboBox::activated, this, [this](int index) {
        if (const auto figure = entryFigure(m_template->itemData(index).toString().toStdString())) {
            m_recentChoice->setCurrentIndex(-1);
            showFigure(*figure);
        }
    });
    connect(m_recentChoice, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && std::size_t(index) < m_recent.size()) {
            m_template->setCurrentIndex(-1);
            showFigure(m_recent[std::size_t(index)]);
        }
    });
    connect(m_second, &QGroupBox::toggled, this, &FigureDialog::refresh);
    connect(m_previewer, &FigurePreviewer::previewed, this, &FigureDialog::previewArrived);
    connect(m_previewer, &FigurePreviewer::checked, this, &FigureDialog::checkArrived);

    m_template->setCurrentIndex(m_template->findData(entryName));
    // A figure drawn lately shows as chosen there.
    const auto drawn = std::find(m_recent.begin(), m_recent.end(), start);
    m_recentChoice->setCurrentIndex(drawn == m_recent.end() ? -1 : int(drawn - m_recent.begin()));
    showFigure(start);
    m_template->setFocus();
}

FigureDialog::~FigureDialog() = default;

void FigureDialog::buildFields()
{
    for (const DialogRow &row : Fields) {
        QWidget *widget = nullptr;
        switch (row.input) {
        case Input::Line: {
            auto *edit = new QLineEdit(this);
            connect(edit, &QLineEdit::textChanged, this, &FigureDialog::refresh);
            widget = edit;
            break;
        }
        case Input::Text: {
            auto *edit = new QPlainTextEdit(this);
            edit->setTabChangesFocus(true);
            // Three whole lines, whatever the font, and a part of the next
            // to tell that there is more.
            edit->setFixedHeight(int(edit->fontMetrics().lineSpacing() * 3.5) + 2 * edit->frameWidth() +
                                 int(edit->document()->documentMargin() * 2));
            connect(edit, &QPlainTextEdit::textChanged, this, &FigureDialog::refresh);
            widget = edit;
            break;
        }
        case Input::Body: {
            auto *combo = new QComboBox(this);
            for (const BodyInfo &body : bodies())
                combo->addItem(fromView(body.name));
            connect(combo, &QComboBox::currentIndexChanged, this, &FigureDialog::refresh);
            widget = combo;
            break;
        }
        case Input::Rate:
        case Input::Interval: {
            // A named number of the catalogue, or any number typed.
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const NamedNumber &named : row.input == Input::Rate ? namedRates() : namedIntervals())
                combo->addItem(fromView(named.name));
            combo->lineEdit()->setAccessibleName(row.secondLoop ? spoken(row.label) + u" der zweiten Schleife"_s
                                                                  : spoken(row.label));
            connect(combo, &QComboBox::currentTextChanged, this, &FigureDialog::refresh);
            widget = combo;
            break;
        }
        case Input::Marks: {
            auto *combo = new QComboBox(this);
            combo->addItem(u"Linien"_s, u"linien"_s);
            combo->addItem(u"Punkte"_s, u"punkte"_s);
            connect(combo, &QComboBox::currentIndexChanged, this, &FigureDialog::refresh);
            widget = combo;
            break;
        }
        case Input::EarthPlace: {
            auto *combo = new QComboBox(this);
            combo->addItem(u"beim nächsten Schritt"_s, u"folgend"_s);
            combo->addItem(u"eine halbe Runde weiter"_s, u"halb"_s);
            connect(combo, &QComboBox::currentIndexChanged, this, &FigureDialog::refresh);
            widget = combo;
            break;
        }
        case Input::EarthChord: {
            auto *box = new QCheckBox(fromView(row.label), this);
            connect(box, &QCheckBox::toggled, this, &FigureDialog::refresh);
            widget = box;
            break;
        }
        }
        widget->setObjectName(row.objectName);
        // The second loop's fields are labelled as the first's: their names tell them apart.
        widget->setAccessibleName(row.secondLoop ? spoken(row.label) + u" der zweiten Schleife"_s : spoken(row.label));
        QFormLayout *form = row.secondLoop ? m_secondForm : m_form;
        if (row.input == Input::EarthChord)
            form->addRow(widget);
        else
            form->addRow(fromView(row.label), widget);
        m_fields.emplace(std::string(row.key), Field{widget, form});
    }
}

QString FigureDialog::fieldText(const std::string &key) const
{
    QWidget *widget = m_fields.at(key).widget;
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
        return keptDescription(text->toPlainText());
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        return box->isChecked() ? u"ja"_s : QString();
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo->isEditable())
        return combo->currentText();
    const QVariant data = combo->currentData();
    return data.isValid() ? data.toString() : combo->currentText();
}

void FigureDialog::setFieldText(const std::string &key, const QString &text)
{
    QWidget *widget = m_fields.at(key).widget;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->setPlainText(shownDescription(text.toStdString()));
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->setChecked(text == u"ja"_s);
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

void FigureDialog::showFigure(const OwnFigure &figure)
{
    m_filling = true;
    m_kind = figure.kind;
    m_kindText->setText(kindText(figure.kind));
    for (const DialogRow &row : Fields) {
        const bool shown = (row.kinds & bitOf(figure.kind)) != 0;
        if (!row.secondLoop)
            m_form->setRowVisible(m_fields.at(std::string(row.key)).widget, shown);
    }
    m_second->setVisible(figure.kind == FigureKind::Conjunction);

    // What the figure's text form leaves out: empty, or the kind's own marks,
    // or the second loop OwnFigure starts with.
    for (const auto &[key, field] : m_fields)
        setFieldText(key, QString());
    setFieldText("L", figure.dots ? u"punkte"_s : u"linien"_s);
    const OwnFigure::SecondLoop second = figure.second.value_or(DefaultSecond);
    setFieldText("K2", fromView(bodyInfo(second.body).name));
    setFieldText("n2", QString::number(second.multiple));
    setFieldText("N2", QString::number(second.boundSteps));
    setFieldText("r2", QString::number(second.rate, 'g', 17));
    for (const FigureValue &value : figureValues(figure)) {
        const std::string key = value.key == "E" && figure.kind == FigureKind::Conjunction ? "E+" : value.key;
        if (m_fields.contains(key))
            setFieldText(key, QString::fromStdString(value.value));
    }
    m_second->setChecked(figure.second.has_value());
    m_filling = false;
    refresh();
}

std::vector<FigureValue> FigureDialog::values() const
{
    std::vector<FigureValue> values;
    const auto add = [this, &values](const std::string &key, bool evenEmpty = true) {
        const QString text = fieldText(key);
        if (evenEmpty || !text.isEmpty())
            values.push_back({key == "E+" ? "E" : key, text.toStdString()});
    };
    add("T", false);
    add("B", false);
    add("S");
    add("K");
    add("r");
    add("L");
    switch (m_kind) {
    case FigureKind::VenusEarthChord:
        // A step or an interval, a bound in steps or a fixed one: the one given.
        add("s", false);
        add("P", false);
        add("N", false);
        add("G", false);
        add("E");
        break;
    case FigureKind::Geocentric:
        add("G");
        add("f", false);
        break;
    case FigureKind::EarthChord:
        add("s");
        add("G");
        add("f", false);
        break;
    case FigureKind::Conjunction:
        add("P");
        add("n");
        add("N");
        add("E+", false);
        if (m_second->isChecked()) {
            add("K2");
            add("r2");
            add("n2");
            add("N2");
        }
        break;
    }
    return values;
}

void FigureDialog::refresh()
{
    if (m_filling)
        return;
    m_checked.reset();
    m_draw->setEnabled(false);
    const FigureReading reading = figureFromValues(m_kind, values(), FigureCheck::Values);
    if (!reading.figure) {
        m_previewer->cancel();
        m_request = 0;
        m_pending.reset();
        m_text->clear();
        m_copy->setEnabled(false);
        m_preview->clear();
        m_previewCaption->setText(u"Keine Vorschau"_s);
        m_preview->setAccessibleDescription(u"Keine Vorschau"_s);
        showProblem(QString::fromStdString(reading.problem));
        return;
    }
    m_pending = reading.figure;
    m_text->setText(QString::fromStdString(figureText(*reading.figure)));
    m_text->setCursorPosition(0);
    m_copy->setEnabled(true);
    showProblem(QString());
    const int side = int(PreviewSide * devicePixelRatioF());
    m_request = m_previewer->request(*reading.figure, side);
}

void FigureDialog::showProblem(const QString &sentence)
{
    m_problem->setText(sentence);
    m_problem->setAccessibleName(sentence.isEmpty() ? u"Kein Hinweis"_s : sentence);
    m_draw->setAccessibleDescription(sentence.isEmpty() ? u"Zeichnet die Figur im Fenster"_s : sentence);
}

void FigureDialog::previewArrived(std::uint64_t request, const QImage &image, std::size_t primitives, bool whole)
{
    if (request != m_request || !m_pending)
        return;
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    m_preview->setPixmap(pixmap);
    const QString count = QLocale(QLocale::German).toString(qulonglong(primitives));
    const QString marks = m_pending->dots ? u"Punkte"_s : u"Linien"_s;
    const QString caption = whole ? u"Vorschau: die ganze Figur,\n%1 %2"_s.arg(count, marks)
                                  : u"Vorschau: die ersten\n%1 %2 der Figur"_s.arg(count, marks);
    m_previewCaption->setText(caption);
    m_preview->setAccessibleDescription(QString(caption).replace(u'\n', u' '));
}

void FigureDialog::checkArrived(std::uint64_t request, const QString &problem)
{
    if (request != m_request || !m_pending)
        return;
    if (!problem.isEmpty()) {
        showProblem(problem);
        return;
    }
    m_checked = m_pending;
    m_draw->setEnabled(true);
}

void FigureDialog::copyText()
{
    if (!m_text->text().isEmpty())
        QGuiApplication::clipboard()->setText(m_text->text());
}

void FigureDialog::pasteText()
{
    const QString text = QGuiApplication::clipboard()->text();
    const FigureReading reading = figureFromText(text.toStdString(), FigureCheck::Values);
    if (!reading.figure) {
        showProblem(u"Der eingefügte Text ist keine Figur: "_s + QString::fromStdString(reading.problem));
        return;
    }
    m_template->setCurrentIndex(-1);
    m_recentChoice->setCurrentIndex(-1);
    showFigure(*reading.figure);
}

void FigureDialog::draw()
{
    if (!m_checked)
        return;
    const OwnFigure figure = *m_checked;
    accept();
    emit drawRequested(figure);
}

} // namespace zorvane
