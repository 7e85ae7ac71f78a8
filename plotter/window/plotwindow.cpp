#include "plotwindow.h"

#include "canvas.h"
#include "figuredialog.h"
#include "figures/figurecatalogue.h"
#include "figures/figuresource.h"
#include "layout.h"
#include "pictureactions.h"
#include "planetmenus.h"
#include "plotobjectnames.h"
#include "recentfigures.h"
#include "settingsfile.h"
#include "utf8view.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace zorvane {

namespace {

// Inner size at start, below the menu bar.
constexpr float StartWidthTwips = 9432.0f;
constexpr float StartHeightTwips = 6156.0f;

// The ground of the description panel: the light grey of an active window's
// border. Its text is black whatever the desktop's colours, since a dark
// scheme's light text would vanish on it, and selected text is white on navy,
// which reads on that grey as the desktop's own selection colours may not.
const QColor PanelGround(212, 208, 200);
const QColor PanelText(0, 0, 0);
const QColor PanelSelection(0, 0, 128);
const QColor PanelSelectedText(255, 255, 255);

QRect pixelRect(const TwipRect &rect)
{
    return QRect(twipsToNearestPixel(rect.left), twipsToNearestPixel(rect.top), twipsToNearestPixel(rect.width),
                 twipsToNearestPixel(rect.height));
}

// The labels' places were made for a smaller default font than today's
// desktops have, and a large system font needs more still. A label is never
// smaller than its text: it grows to the right and down. What lies to its
// right in its row, or below it, moves on just as far as it must, so that
// nothing overlaps; with room enough every place stays as the layout says.
struct ColumnPlaces {
    QRect speedCaption, fastLabel, speedValue, slowLabel, speedBar, descriptionPanel;
};

// Room the window keeps right of the labels when it grows for them.
constexpr int EdgeMarginPixels = 8;
constexpr int MinimumCanvasPixels = 100;

// The column's places as the layout gives them, before the texts are fitted.
ColumnPlaces layoutPlaces(const PlotLayout &layout)
{
    return {.speedCaption = pixelRect(layout.speedCaption),
            .fastLabel = pixelRect(layout.fastLabel),
            .speedValue = pixelRect(layout.speedValue),
            .slowLabel = pixelRect(layout.slowLabel),
            .speedBar = pixelRect(layout.speedBar),
            .descriptionPanel = pixelRect(layout.descriptionPanel)};
}

ColumnPlaces fitToText(ColumnPlaces at, const QLabel &speedCaption, const QLabel &fastLabel, const QLabel &speedValue,
                       const QLabel &slowLabel, int innerHeight)
{
    auto grow = [](QRect &rect, const QLabel &label) { rect.setSize(rect.size().expandedTo(label.sizeHint())); };
    grow(at.speedCaption, speedCaption);
    grow(at.fastLabel, fastLabel);
    grow(at.slowLabel, slowLabel);
    // The value's text is centred in its place, which grows to both sides.
    const int valueCentre = at.speedValue.center().x();
    grow(at.speedValue, speedValue);
    at.speedValue.moveLeft(valueCentre - at.speedValue.width() / 2);

    // The layout's own places overlap a little; their texts must not. Where
    // they would come closer than two blanks, the value and then "langsam"
    // move right.
    const int gap = 2 * fastLabel.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int fastTextEnd = at.fastLabel.left() + fastLabel.sizeHint().width();
    const int valueTextStart = at.speedValue.center().x() - speedValue.sizeHint().width() / 2;
    at.speedValue.translate(std::max(0, fastTextEnd + gap - valueTextStart), 0);
    const int valueTextEnd = at.speedValue.center().x() + (speedValue.sizeHint().width() + 1) / 2;
    at.slowLabel.moveLeft(std::max(at.slowLabel.left(), valueTextEnd + gap));

    // Rows move down where the texts above them need it.
    const int rowTop = std::max(at.fastLabel.top(), at.speedCaption.top() + speedCaption.sizeHint().height());
    const int rowTextHeight = std::max(
        {fastLabel.sizeHint().height(), speedValue.sizeHint().height(), slowLabel.sizeHint().height()});
    for (QRect *label : {&at.fastLabel, &at.speedValue, &at.slowLabel})
        label->moveTop(rowTop);
    const int panelGap = at.descriptionPanel.top() - (at.speedBar.bottom() + 1);
    at.speedBar.moveTop(std::max(at.speedBar.top(), rowTop + rowTextHeight));
    const int panelTop = std::max(at.descriptionPanel.top(), at.speedBar.bottom() + 1 + panelGap);
    if (panelTop != at.descriptionPanel.top())
        at.descriptionPanel = QRect(
            at.descriptionPanel.left(), panelTop, at.descriptionPanel.width(),
            std::clamp(at.descriptionPanel.bottom() + 1 - panelTop, 0, std::max(0, innerHeight - panelTop)));
    return at;
}

// To a screen reader the canvas is a picture, named after the figure it shows.
QAccessibleInterface *canvasAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("zorvane::Canvas") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

PlotWindow::PlotWindow(QWidget *parent)
    : PlotWindow([](const FigureSource &source, FigureContext &context) { source.run(context); }, parent)
{
}

PlotWindow::PlotWindow(FigureRunner runner, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(objectname::window);
    setWindowTitle(QStringLiteral("Planeten"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zorvane.svg")));

    auto *inner = new QWidget(this);
    inner->setObjectName(objectname::inner);
    setCentralWidget(inner);

    static const bool canvasIsAPicture = (QAccessible::installFactory(canvasAccessible), true);
    Q_UNUSED(canvasIsAPicture);
    m_canvas = new Canvas(m_figure, inner);
    m_canvas->setAccessibleName(QStringLiteral("Zeichenfläche"));
    m_canvas->setAccessibleDescription(QStringLiteral("Noch keine Figur gewählt."));

    m_descriptionPanel = new QPlainTextEdit(inner);
    m_descriptionPanel->setObjectName(objectname::descriptionPanel);
    m_descriptionPanel->setFrameShape(QFrame::NoFrame);
    m_descriptionPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_descriptionPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_descriptionPanel->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont panelFont;
    // 11.4 points at 96 dots per inch; where the first face is missing, the
    // second is the closest humanist sans that Debian carries.
    panelFont.setFamilies({QStringLiteral("Humanst521 BT"), QStringLiteral("Gillius ADF")});
    panelFont.setStyleHint(QFont::SansSerif);
    panelFont.setPixelSize(15);
    m_descriptionPanel->setFont(panelFont);
    QPalette panelPalette = m_descriptionPanel->palette();
    panelPalette.setColor(QPalette::Base, PanelGround);
    panelPalette.setColor(QPalette::Text, PanelText);
    panelPalette.setColor(QPalette::Highlight, PanelSelection);
    panelPalette.setColor(QPalette::HighlightedText, PanelSelectedText);
    m_descriptionPanel->setPalette(panelPalette);
    // Editable, but Tab leaves it rather than typing a tab.
    m_descriptionPanel->setTabChangesFocus(true);
    m_descriptionPanel->setAccessibleName(QStringLiteral("Beschreibung der Figur"));

    m_speedCaption = new QLabel(QStringLiteral("Geschwindigkeit"), inner);
    m_speedCaption->setObjectName(objectname::speedCaption);
    m_fastLabel = new QLabel(QStringLiteral("schnell"), inner);
    m_fastLabel->setObjectName(objectname::fastEnd);
    m_slowLabel = new QLabel(QStringLiteral("langsam"), inner);
    m_slowLabel->setObjectName(objectname::slowEnd);
    m_speedValue = new QLabel(QStringLiteral("0"), inner);
    m_speedValue->setObjectName(objectname::speedValue);
    m_speedValue->setAlignment(Qt::AlignCenter);
    m_speedValue->setAccessibleDescription(QStringLiteral("eingestellte Geschwindigkeit"));
    m_fastLabel->setAccessibleDescription(QStringLiteral("linkes Ende des Geschwindigkeitsreglers: 0, keine Pause"));
    m_slowLabel->setAccessibleDescription(
        QStringLiteral("rechtes Ende des Geschwindigkeitsreglers: 30, die längste Pause"));

    m_speedBar = new QScrollBar(Qt::Horizontal, inner);
    m_speedBar->setObjectName(objectname::speedBar);
    m_speedBar->setSingleStep(1);
    m_speedBar->setPageStep(1);
    // Tab reaches it, and the arrows, Page Up and Down, Home and End move it.
    // Qt's scroll bars invert their keys by default, so that Right would lower
    // this one's value; the speed bar moves the way its arrow keys point.
    m_speedBar->setFocusPolicy(Qt::StrongFocus);
    m_speedBar->setInvertedControls(false);
    m_speedBar->setAccessibleName(QStringLiteral("Geschwindigkeit"));
    m_speedBar->setAccessibleDescription(
        QStringLiteral("Pause nach jedem Schritt einer Figur, von 0 (schnell) bis 30 (langsam)"));
    m_speedCaption->setBuddy(m_speedBar);
    // Only a completed change shows: not while the thumb is dragged.
    connect(m_speedBar, &QScrollBar::valueChanged, this, [this] {
        if (!m_speedBar->isSliderDown())
            showSpeed();
    });
    connect(m_speedBar, &QScrollBar::sliderReleased, this, &PlotWindow::showSpeed);

    m_session = new FigureSession(m_figure, *m_canvas, *this, std::move(runner), this);
    connect(m_session, &FigureSession::layoutDue, this, &PlotWindow::applyLayout);
    connect(m_session, &FigureSession::closeDue, this, &PlotWindow::close);
    connect(m_session, &FigureSession::figureStarted, this, &PlotWindow::figureBegins);
    connect(m_session, &FigureSession::figureFinished, this, &PlotWindow::figureEnds);

    addPlanetMenus(*menuBar(), [this](const QString &entryName) { chooseEntry(entryName); });
    buildCanvasMenu();

    m_speedBar->setMinimum(0);
    m_speedBar->setMaximum(30);
    m_speedBar->setValue(1);

    // The speed bar has the focus at start, so that no caret blinks in the
    // panel until the user goes there; Tab goes on to the panel and the canvas.
    setTabOrder(m_speedBar, m_descriptionPanel);
    setTabOrder(m_descriptionPanel, m_canvas);
    m_speedBar->setFocus();
    // F10 opens the first menu, as on most desktops; Alt alone reaches the
    // menu bar by the style's own keyboard navigation.
    auto *openMenus = new QAction(this);
    openMenus->setObjectName(objectname::openMenus);
    openMenus->setShortcut(Qt::Key_F10);
    connect(openMenus, &QAction::triggered, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
    addAction(openMenus);

    inner->installEventFilter(this);
    const int innerHeight = twipsToNearestPixel(StartHeightTwips);
    resize(twipsToNearestPixel(StartWidthTwips), innerHeight + menuBar()->sizeHint().height());
    centralWidget()->resize(width(), innerHeight);
    applyLayout();
    growToShowTexts();
}

void PlotWindow::buildCanvasMenu()
{
    m_pictureActions = new PictureActions(*this, m_figure, [this] { return m_canvas->wholeImage(); });
    // At 1× the view shown is the kept picture itself.
    m_pictureActions->setViewSource([this] { return m_canvas->view(); },
                                    [this] {
                                        const QImage whole = m_canvas->wholeImage();
                                        return m_canvas->view().isWhole() ? whole : m_canvas->viewImage(whole.size());
                                    });
    // Nothing to keep before the first figure.
    m_pictureActions->setAvailable(false);
    m_pictureActions->menu()->setAccessibleName(QStringLiteral("Bild"));
    m_canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_canvas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_pictureActions->menu()->popup(m_canvas->mapToGlobal(at)); });
    // The Menu key reaches the widget with the focus, which the canvas never
    // has: on the speed bar it opens the canvas's menu rather than the bar's
    // own; the description panel keeps its menu of text commands.
    m_speedBar->installEventFilter(this);

    // The dialog's entry carries its keys as the picture's entries do: in the
    // open menu only, and the window's shortcut of the same keys elsewhere,
    // held back while a figure draws like any other input.
    QMenu *menu = m_pictureActions->menu();
    menu->addSeparator();
    m_editFigure = menu->addAction(QStringLiteral("Figur &bearbeiten …"));
    m_editFigure->setObjectName(objectname::editFigure);
    const QKeySequence editKeys(Qt::CTRL | Qt::Key_E);
    m_editFigure->setShortcut(editKeys);
    m_editFigure->setShortcutContext(Qt::WidgetShortcut);
    connect(m_editFigure, &QAction::triggered, this, &PlotWindow::editFigure);
    buildViewEntries(*menu);
    auto *editShortcut = new QShortcut(editKeys, this);
    editShortcut->setObjectName(objectname::shortcutOf(objectname::editFigure));
    connect(editShortcut, &QShortcut::activated, this, [this] {
        if (!m_session->isDrawing())
            editFigure();
    });

    // Escape is the one key that reaches the window while a figure draws.
    m_stopFigure = new QAction(this);
    m_stopFigure->setObjectName(objectname::stopFigure);
    m_stopFigure->setShortcut(Qt::Key_Escape);
    m_stopFigure->setEnabled(false);
    connect(m_stopFigure, &QAction::triggered, this, [this] {
        m_figureStopped = true;
        m_session->stop();
    });
    addAction(m_stopFigure);
}

void PlotWindow::buildViewEntries(QMenu &menu)
{
    // The keys act on the canvas when it has the focus (see Canvas); the
    // entries show them and act in the open menu only.
    menu.addSeparator();
    const auto addEntry = [&](const QString &text, QKeySequence keys, QLatin1StringView name, auto act) {
        QAction *entry = menu.addAction(text);
        entry->setObjectName(name);
        entry->setShortcut(keys);
        entry->setShortcutContext(Qt::WidgetShortcut);
        entry->setEnabled(false);
        connect(entry, &QAction::triggered, this, act);
        return entry;
    };
    m_wholeFigure = addEntry(QStringLiteral("&Ganze Figur"), QKeySequence(Qt::Key_0), objectname::wholeFigure,
                             [this] { m_canvas->setView(ZoomView{}); });
    m_zoomIn = addEntry(QStringLiteral("&Vergrößern"), QKeySequence(Qt::Key_Plus), objectname::zoomIn,
                        [this] { m_canvas->zoomBy(Canvas::KeyZoomFactor); });
    m_zoomOut = addEntry(QStringLiteral("Verk&leinern"), QKeySequence(Qt::Key_Minus), objectname::zoomOut,
                         [this] { m_canvas->zoomBy(1 / Canvas::KeyZoomFactor); });
    connect(m_canvas, &Canvas::viewChanged, this, &PlotWindow::describeView);
}

void PlotWindow::describeView()
{
    const ZoomView &view = m_canvas->view();
    if (view.isWhole() || !m_canvas->isZoomable()) {
        m_canvas->setAccessibleDescription(m_figureState);
        return;
    }
    m_canvas->setAccessibleDescription(QString::fromStdString(viewDescription(view, m_figure.scale())));
}

void PlotWindow::figureBegins(const FigureSource &source)
{
    m_canvas->figureBegins();
    for (QAction *entry : {m_wholeFigure, m_zoomIn, m_zoomOut})
        entry->setEnabled(false);
    m_figureStopped = false;
    m_pictureActions->setAvailable(false);
    m_editFigure->setEnabled(false);
    m_lastSource = source;
    if (const OwnFigure *own = source.ownFigure())
        rememberFigure(*own);
    m_stopFigure->setEnabled(true);
    m_canvas->setCursor(Qt::BusyCursor);
    m_figure.caption = source.caption();
    m_canvas->setAccessibleName(QString::fromStdString(m_figure.caption));
    m_pictureActions->setFigureSource(source);
    m_figureState = QStringLiteral("Die Figur wird gezeichnet.");
    m_canvas->setAccessibleDescription(m_figureState);
    emit figureStarted(QString::fromStdString(source.name()));
}

void PlotWindow::figureEnds(const FigureSource &source)
{
    m_stopFigure->setEnabled(false);
    m_canvas->unsetCursor();
    m_figureState = m_figureStopped ? QStringLiteral("Die Figur wurde angehalten.")
                                    : QStringLiteral("Die Figur ist vollständig.");
    m_canvas->setAccessibleDescription(m_figureState);
    m_canvas->figureComplete();
    for (QAction *entry : {m_wholeFigure, m_zoomIn, m_zoomOut})
        entry->setEnabled(true);
    m_pictureActions->setAvailable(true);
    m_editFigure->setEnabled(true);
    emit figureFinished(QString::fromStdString(source.name()));
}

std::vector<OwnFigure> &PlotWindow::recentFigures()
{
    if (!m_recentFigures) {
        RecentFigures read = readRecentFigures(*openSettings());
        for (const QString &problem : read.problems)
            std::fprintf(stderr, "zorvane: %s\n", problem.toLocal8Bit().constData());
        m_recentFigures = std::move(read.figures);
    }
    return *m_recentFigures;
}

void PlotWindow::rememberFigure(const OwnFigure &figure)
{
    std::vector<OwnFigure> &recent = recentFigures();
    recent = withDrawnFigure(std::move(recent), figure);
    writeRecentFigures(*openSettings(), recent);
}

void PlotWindow::editFigure()
{
    // Starts from the figure drawn last: an entry, or a figure of one's own.
    std::optional<FigureSource> start = m_lastSource;
    for (const MenuItem &item : menuItems()) {
        if (start)
            break;
        start = FigureSource::entry(item.name);
    }
    auto *dialog = new FigureDialog(*start, recentFigures(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FigureDialog::drawRequested, this,
            [this](const OwnFigure &figure) { chooseFigure(FigureSource(figure)); });
    dialog->open();
}

PlotWindow::~PlotWindow()
{
    // A figure that still draws does so from a thread of its own into the
    // figure and the panel: the session ends it before they go.
    delete m_session;
}

void PlotWindow::applyLayout()
{
    const int innerHeight = centralWidget()->height();
    const PlotLayout layout = layoutForInnerHeight(pixelsToTwips(innerHeight));
    m_canvas->setGeometry(pixelRect(layout.plot));
    const ColumnPlaces places = fitToText(layoutPlaces(layout), *m_speedCaption, *m_fastLabel, *m_speedValue,
                                          *m_slowLabel, innerHeight);
    m_speedCaption->setGeometry(places.speedCaption);
    m_fastLabel->setGeometry(places.fastLabel);
    m_speedValue->setGeometry(places.speedValue);
    m_slowLabel->setGeometry(places.slowLabel);
    m_speedBar->setGeometry(places.speedBar);
    m_descriptionPanel->setGeometry(places.descriptionPanel);
}

void PlotWindow::growToShowTexts()
{
    // Wide enough for every menu title (a large system font would otherwise
    // hide the last menus behind the menu bar's overflow arrow) and for the
    // labels; only ever wider, never narrower than the user made it.
    const int labelsRight = std::max(m_speedCaption->geometry().right(), m_slowLabel->geometry().right()) + 1;
    const int wanted = std::max(menuBar()->sizeHint().width(), labelsRight + EdgeMarginPixels);

    // The window shrinks no further than keeps every menu title, the speed
    // bar's column in full and a canvas of MinimumCanvasPixels.
    int innerHeight = MinimumCanvasPixels;
    while (pixelRect(layoutForInnerHeight(pixelsToTwips(innerHeight)).plot).height() < MinimumCanvasPixels)
        ++innerHeight;
    const PlotLayout layout = layoutForInnerHeight(pixelsToTwips(innerHeight));
    const ColumnPlaces places = fitToText(layoutPlaces(layout), *m_speedCaption, *m_fastLabel, *m_speedValue,
                                          *m_slowLabel, innerHeight);
    int columnRight = 0;
    for (const QRect &place : {places.speedCaption, places.fastLabel, places.speedValue, places.slowLabel,
                               places.speedBar, places.descriptionPanel})
        columnRight = std::max(columnRight, place.right() + 1);
    // The speed bar whole; the panel below it may be short.
    const int columnBottom = places.speedBar.bottom() + 1;
    setMinimumSize(std::max(menuBar()->sizeHint().width(), columnRight + EdgeMarginPixels),
                   std::max(innerHeight, columnBottom) + menuBar()->sizeHint().height());

    if (wanted > width())
        resize(wanted, height());
}

void PlotWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A new system font changes what the labels and menu titles need.
    if (event->type() == QEvent::FontChange && !m_session->defersLayout()) {
        applyLayout();
        growToShowTexts();
    }
}

void PlotWindow::showSpeed()
{
    m_speedValue->setText(QString::number(m_speedBar->value()));
}

void PlotWindow::showDescription(std::string_view utf8Text)
{
    m_figure.description.assign(utf8Text);
    m_descriptionPanel->setPlainText(fromView(utf8Text));
}

short PlotWindow::speed()
{
    return short(m_speedBar->value());
}

void PlotWindow::chooseEntry(const QString &entryName)
{
    if (const SourceReading reading = figureSourceOf(entryName.toStdString()); reading.source)
        chooseFigure(*reading.source);
}

void PlotWindow::chooseFigure(const FigureSource &source)
{
    m_session->choose(source);
}

void PlotWindow::closeEvent(QCloseEvent *event)
{
    if (m_session->defersClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool PlotWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_speedBar && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        m_pictureActions->menu()->popup(m_canvas->mapToGlobal(m_canvas->rect().center()));
        return true;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize && !m_session->defersLayout())
        applyLayout();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace zorvane
