/*
 * Builds the figure dialog and drives its cycle of editing, checking and drawing. The constructor
 * lays out the template and recent choices, FigureFields' rows, the preview, the problem label and
 * the text row, then shows the starting figure. A field edit, the second loop's box, a chosen
 * template or recent figure, or pasted text all lead to refresh. refresh reads the fields through
 * the core, shows the text form or the refusal, and asks FigurePreviewer for a preview and a check
 * under a new request number. Answers with an older number are dropped. Only a check that passes
 * for the current request sets m_checked and enables "Zeichnen", and draw hands that figure on.
 */
#include "figuredialog.h"

#include "editorobjectnames.h"
#include "figurefields.h"
#include "figurepreviewer.h"
#include "figures/figurecatalogue.h"
#include "utf8view.h"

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
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

QString kindText(FigureKind kind)
{
    // Each FigureKind has its own label. The empty return after the switch covers a value that
    // matches none of the cases.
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

QString recentText(const OwnFigure &figure)
{
    // A figure without a caption is listed as "Eigene Figur", followed by its text form.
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

}  // namespace

FigureDialog::FigureDialog(const FigureSource &start, std::vector<OwnFigure> recent, QWidget *parent)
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
    // Separator entries are skipped. Each item's data is the entry's name, which both the
    // activated handler and the starting selection look up with findData.
    for (const MenuItem &item : menuItems())
        if (!item.separator)
            m_template->addItem(fromView(item.menuCaption) + u": "_s + fromView(item.caption), fromView(item.name));
    choices->addRow(u"&Vorlage"_s, m_template);

    m_recentChoice = boundedCombo(this);
    m_recentChoice->setObjectName(objectname::figureRecent);
    m_recentChoice->setAccessibleName(u"Zuletzt gezeichnet"_s);
    m_recentChoice->setAccessibleDescription(u"Die zuletzt gezeichneten eigenen Figuren, die neueste zuerst"_s);
    // The placeholder shows while no item is current: "Noch keine" when the list is empty, "Keine
    // gewählt" otherwise.
    m_recentChoice->setPlaceholderText(m_recent.empty() ? u"Noch keine"_s : u"Keine gewählt"_s);
    for (const OwnFigure &figure : m_recent) {
        m_recentChoice->addItem(recentText(figure));
        // The tooltip holds the text form alone, since the item's line can be cut at the combo's
        // bounded width.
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
    // FigureFields puts the first loop's rows in m_form and the second loop's in the group box's
    // own form. Its edited signal runs refresh on every change of a field.
    m_fields = new FigureFields(this, m_form, new QFormLayout(m_second));
    connect(m_fields, &FigureFields::edited, this, &FigureDialog::refresh);

    m_preview = new QLabel(this);
    m_preview->setObjectName(objectname::figurePreview);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::Box);
    // The frame is added on both sides so that the pixmap gets the full PreviewSide square inside
    // it.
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
    // Without auto-default, focusing Copy or Paste does not make it the default button, so Enter
    // still reaches "Zeichnen".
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
    // Only rejection is taken from the box. Acceptance goes through draw, which first requires
    // m_checked.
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

    // activated comes only from the user, not from setCurrentIndex, so the programmatic resets
    // below cause no loop. Choosing a template clears the recent choice so that only one source
    // shows as chosen. A name without a figure changes nothing.
    connect(m_template, &QComboBox::activated, this, [this](int index) {
        if (const auto figure = entryFigure(m_template->itemData(index).toString().toStdString())) {
            m_recentChoice->setCurrentIndex(-1);
            showFigure(*figure);
        }
    });
    connect(m_recentChoice, &QComboBox::activated, this, [this](int index) {
        // The index is checked against m_recent before use, since -1 or an index beyond the list
        // would be out of range.
        if (index >= 0 && std::size_t(index) < m_recent.size()) {
            m_template->setCurrentIndex(-1);
            showFigure(m_recent[std::size_t(index)]);
        }
    });
    connect(m_second, &QGroupBox::toggled, this, &FigureDialog::refresh);
    connect(m_previewer, &FigurePreviewer::previewed, this, &FigureDialog::previewArrived);
    connect(m_previewer, &FigurePreviewer::checked, this, &FigureDialog::checkArrived);

    const MenuItem *entry = start.menuEntry();
    // findData returns -1 when the entry is not listed, which leaves the placeholder showing.
    m_template->setCurrentIndex(entry ? m_template->findData(fromView(entry->name)) : -1);
    // A figure drawn lately shows as chosen there.
    const OwnFigure figure = start.figure();
    // This uses OwnFigure's equality, and the first match, the newest, is selected.
    const auto drawn = std::find(m_recent.begin(), m_recent.end(), figure);
    m_recentChoice->setCurrentIndex(drawn == m_recent.end() ? -1 : int(drawn - m_recent.begin()));
    // showFigure ends in refresh, so the first preview and check are requested here.
    showFigure(figure);
    m_template->setFocus();
}

FigureDialog::~FigureDialog() = default;

void FigureDialog::showFigure(const OwnFigure &figure)
{
    // Setting the group box's checked state below also emits toggled, which reaches refresh while
    // m_filling is still set and so does nothing.
    m_filling = true;
    m_kind = figure.kind;
    m_kindText->setText(kindText(figure.kind));
    m_fields->showFigure(figure);
    // The second loop's box is shown only for kinds with some second-loop key. It is ticked when
    // the figure has a second loop.
    m_second->setVisible(FigureFields::hasSecondLoop(figure.kind));
    m_second->setChecked(figure.second.has_value());
    m_filling = false;
    refresh();
}

void FigureDialog::refresh()
{
    if (m_filling)
        return;
    // Any change discards the earlier check, and "Zeichnen" stays off until checkArrived accepts
    // the new request.
    m_checked.reset();
    m_draw->setEnabled(false);
    const FigureReading reading = figureFromValues(m_kind, m_fields->values(m_kind, m_second->isChecked()),
                                                   FigureCheck::Values);
    if (!reading.figure) {
        // On a refusal, the previewer's work is cancelled, m_request is reset to 0 and m_pending
        // is cleared. Any answer still under way then fails the test in previewArrived and
        // checkArrived.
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
    // The side is in device pixels. At ratio 2 the request is for 480 pixels, and previewArrived
    // marks the pixmap with the same ratio so that it shows at 240. At ratio 1.25, int() truncates
    // to 300.
    const int side = int(PreviewSide * devicePixelRatioF());
    // The number returned names this request. Answers to any earlier one are dropped from now on.
    m_request = m_previewer->request(*reading.figure, side);
}

void FigureDialog::showProblem(const QString &sentence)
{
    m_problem->setText(sentence);
    // A new sentence can change how many lines the wrapped label takes, so the minimum height is
    // worked out again.
    fitHeight();
    // The accessible name is never empty. While a sentence is shown, the draw button's description
    // carries that sentence, so a screen reader hears why it cannot draw.
    m_problem->setAccessibleName(sentence.isEmpty() ? u"Kein Hinweis"_s : sentence);
    m_draw->setAccessibleDescription(sentence.isEmpty() ? u"Zeichnet die Figur im Fenster"_s : sentence);
}

// A window's minimum height leaves out the lines a wrapped text needs at its
// width, so a refusal of two lines or more was squeezed in by pushing the
// fields and the preview's caption into it. The dialog is at least as high
// as its layout needs at its width, and grows to it.
void FigureDialog::fitHeight()
{
    // This applies only when the layout reports a height that depends on width. The total includes
    // the layout's margins at the dialog's current width.
    if (QLayout *layout = this->layout(); layout && layout->hasHeightForWidth())
        setMinimumHeight(layout->totalHeightForWidth(width()));
}

void FigureDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only a change of width changes how text wraps, so a resize in height alone does not refit.
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void FigureDialog::previewArrived(std::uint64_t request, const QImage &image, std::size_t primitives, bool whole)
{
    // This drops a preview for a request that has since been replaced, or any preview after a
    // refusal.
    if (request != m_request || !m_pending)
        return;
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    m_preview->setPixmap(pixmap);
    // The German locale groups digits with dots: 12345 is shown as "12.345".
    const QString count = QLocale(QLocale::German).toString(qulonglong(primitives));
    const QString marks = m_pending->dots ? u"Punkte"_s : u"Linien"_s;
    // whole tells whether the preview drew every primitive or only the first ones. The line break
    // gives the two lines that the caption's minimum height reserves.
    const QString caption = whole ? u"Vorschau: die ganze Figur,\n%1 %2"_s.arg(count, marks)
                                  : u"Vorschau: die ersten\n%1 %2 der Figur"_s.arg(count, marks);
    m_previewCaption->setText(caption);
    // For a screen reader, the line break becomes a space.
    m_preview->setAccessibleDescription(QString(caption).replace(u'\n', u' '));
}

void FigureDialog::checkArrived(std::uint64_t request, const QString &problem)
{
    if (request != m_request || !m_pending)
        return;
    // If the full check refuses, its sentence is shown and "Zeichnen" stays disabled, as refresh
    // left it.
    if (!problem.isEmpty()) {
        showProblem(problem);
        return;
    }
    // m_pending is still the figure this request was made for, because any edit since would have
    // issued a new request number.
    m_checked = m_pending;
    m_draw->setEnabled(true);
}

void FigureDialog::copyText()
{
    // The text is empty while the fields are refused, and then nothing is copied.
    if (!m_text->text().isEmpty())
        QGuiApplication::clipboard()->setText(m_text->text());
}

void FigureDialog::pasteText()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Pasted text is read under the same check as the fields. If it fails, the fields keep their
    // values and only the problem line changes.
    const FigureReading reading = figureFromText(text.toStdString(), FigureCheck::Values);
    if (!reading.figure) {
        showProblem(u"Der eingefügte Text ist keine Figur: "_s + QString::fromStdString(reading.problem));
        return;
    }
    // The pasted figure is neither a template nor a recent one, so both choices are cleared.
    m_template->setCurrentIndex(-1);
    m_recentChoice->setCurrentIndex(-1);
    showFigure(*reading.figure);
}

void FigureDialog::draw()
{
    // Without a checked figure nothing is handed on. The figure is copied before accept and
    // signalled after it.
    if (!m_checked)
        return;
    const OwnFigure figure = *m_checked;
    accept();
    emit drawRequested(figure);
}

}  // namespace zorvane
