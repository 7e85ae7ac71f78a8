#include "plotwindow.h"

#include "canvas.h"
#include "figures/figurecatalogue.h"
#include "layout.h"
#include "pictureactions.h"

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

#include <algorithm>
#include <array>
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

// Alt and a letter open a planet menu: its initial, or for the second of two
// menus that begin alike the next letter that no other menu takes.
struct MenuMnemonic {
    std::string_view menuName;
    char letter;
};
constexpr std::array MenuMnemonics{
    MenuMnemonic{.menuName = "v0", .letter = 'V'}, MenuMnemonic{.menuName = "ju", .letter = 'J'},
    MenuMnemonic{.menuName = "me", .letter = 'M'}, MenuMnemonic{.menuName = "ma", .letter = 'a'},
    MenuMnemonic{.menuName = "sa", .letter = 'S'}, MenuMnemonic{.menuName = "ur", .letter = 'U'},
    MenuMnemonic{.menuName = "ne", .letter = 'N'}, MenuMnemonic{.menuName = "pl", .letter = 'P'},
    MenuMnemonic{.menuName = "er", .letter = 'E'},
};

constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

constexpr bool mnemonicsAreUnique()
{
    for (size_t i = 0; i < MenuMnemonics.size(); ++i)
        for (size_t j = i + 1; j < MenuMnemonics.size(); ++j)
            if (lowerCase(MenuMnemonics[i].letter) == lowerCase(MenuMnemonics[j].letter))
                return false;
    return true;
}
static_assert(mnemonicsAreUnique());

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Menu texts are shown as they stand; an "&" must not become a mnemonic.
QString menuText(std::string_view caption)
{
    return fromView(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A planet menu's title: its caption with the mnemonic marked.
QString menuTitle(std::string_view menuName, std::string_view caption)
{
    QString title = menuText(caption);
    for (const MenuMnemonic &mnemonic : MenuMnemonics) {
        if (mnemonic.menuName != menuName)
            continue;
        const qsizetype at = title.indexOf(QLatin1Char(mnemonic.letter));
        if (at >= 0)
            title.insert(at, QLatin1Char('&'));
    }
    return title;
}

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
    QRect label3, label1, lblZoom, label2, hscZoom, text1;
};

// Room the window keeps right of the labels when it grows for them.
constexpr int EdgeMarginPixels = 8;

ColumnPlaces fitToText(ColumnPlaces at, const QLabel &label3, const QLabel &label1, const QLabel &lblZoom,
                       const QLabel &label2, int innerHeight)
{
    auto grow = [](QRect &rect, const QLabel &label) { rect.setSize(rect.size().expandedTo(label.sizeHint())); };
    grow(at.label3, label3);
    grow(at.label1, label1);
    grow(at.label2, label2);
    // The value's text is centred in its place, which grows to both sides.
    const int zoomCentre = at.lblZoom.center().x();
    grow(at.lblZoom, lblZoom);
    at.lblZoom.moveLeft(zoomCentre - at.lblZoom.width() / 2);

    // The layout's own places overlap a little; their texts must not. Where
    // they would come closer than two blanks, the value and then "langsam"
    // move right.
    const int gap = 2 * label1.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int label1TextEnd = at.label1.left() + label1.sizeHint().width();
    const int zoomTextStart = at.lblZoom.center().x() - lblZoom.sizeHint().width() / 2;
    at.lblZoom.translate(std::max(0, label1TextEnd + gap - zoomTextStart), 0);
    const int zoomTextEnd = at.lblZoom.center().x() + (lblZoom.sizeHint().width() + 1) / 2;
    at.label2.moveLeft(std::max(at.label2.left(), zoomTextEnd + gap));

    // Rows move down where the texts above them need it.
    const int rowTop = std::max(at.label1.top(), at.label3.top() + label3.sizeHint().height());
    const int rowTextHeight =
        std::max({label1.sizeHint().height(), lblZoom.sizeHint().height(), label2.sizeHint().height()});
    for (QRect *label : {&at.label1, &at.lblZoom, &at.label2})
        label->moveTop(rowTop);
    const int panelGap = at.text1.top() - (at.hscZoom.bottom() + 1);
    at.hscZoom.moveTop(std::max(at.hscZoom.top(), rowTop + rowTextHeight));
    const int panelTop = std::max(at.text1.top(), at.hscZoom.bottom() + 1 + panelGap);
    if (panelTop != at.text1.top())
        at.text1 = QRect(at.text1.left(), panelTop, at.text1.width(),
                         std::clamp(at.text1.bottom() + 1 - panelTop, 0, std::max(0, innerHeight - panelTop)));
    return at;
}

// To a screen reader the canvas is a picture, named after the figure it shows.
QAccessibleInterface *canvasAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("zorvane::Canvas") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PlotWindow::PlotWindow(QWidget *parent) : PlotWindow(runFigure, parent) {}

PlotWindow::PlotWindow(FigureRunner runner, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("plot1"));
    setWindowTitle(QStringLiteral("Planeten"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zorvane.svg")));

    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("inner"));
    setCentralWidget(inner);

    static const bool canvasIsAPicture = (QAccessible::installFactory(canvasAccessible), true);
    Q_UNUSED(canvasIsAPicture);
    m_canvas = new Canvas(m_figure, inner);
    m_canvas->setAccessibleName(QStringLiteral("Zeichenfläche"));
    m_canvas->setAccessibleDescription(QStringLiteral("Noch keine Figur gewählt."));

    m_text1 = new QPlainTextEdit(inner);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFrameShape(QFrame::NoFrame);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont panelFont;
    // 11.4 points at 96 dots per inch; where the first face is missing, the
    // second is the closest humanist sans that Debian carries.
    panelFont.setFamilies({QStringLiteral("Humanst521 BT"), QStringLiteral("Gillius ADF")});
    panelFont.setStyleHint(QFont::SansSerif);
    panelFont.setPixelSize(15);
    m_text1->setFont(panelFont);
    QPalette panelPalette = m_text1->palette();
    panelPalette.setColor(QPalette::Base, PanelGround);
    panelPalette.setColor(QPalette::Text, PanelText);
    panelPalette.setColor(QPalette::Highlight, PanelSelection);
    panelPalette.setColor(QPalette::HighlightedText, PanelSelectedText);
    m_text1->setPalette(panelPalette);
    // Editable, but Tab leaves it rather than typing a tab.
    m_text1->setTabChangesFocus(true);
    m_text1->setAccessibleName(QStringLiteral("Beschreibung der Figur"));

    m_label3 = new QLabel(QStringLiteral("Geschwindigkeit"), inner);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label1 = new QLabel(QStringLiteral("schnell"), inner);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(QStringLiteral("langsam"), inner);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_lblZoom = new QLabel(QStringLiteral("0"), inner);
    m_lblZoom->setObjectName(QStringLiteral("lblZoom"));
    m_lblZoom->setAlignment(Qt::AlignCenter);
    m_lblZoom->setAccessibleDescription(QStringLiteral("eingestellte Geschwindigkeit"));
    m_label1->setAccessibleDescription(QStringLiteral("linkes Ende des Geschwindigkeitsreglers: 0, keine Pause"));
    m_label2->setAccessibleDescription(
        QStringLiteral("rechtes Ende des Geschwindigkeitsreglers: 30, die längste Pause"));

    m_hscZoom = new QScrollBar(Qt::Horizontal, inner);
    m_hscZoom->setObjectName(QStringLiteral("hscZoom"));
    m_hscZoom->setSingleStep(1);
    m_hscZoom->setPageStep(1);
    // Tab reaches it, and the arrows, Page Up and Down, Home and End move it.
    // Qt's scroll bars invert their keys by default, so that Right would lower
    // this one's value; the speed bar moves the way its arrow keys point.
    m_hscZoom->setFocusPolicy(Qt::StrongFocus);
    m_hscZoom->setInvertedControls(false);
    m_hscZoom->setAccessibleName(QStringLiteral("Geschwindigkeit"));
    m_hscZoom->setAccessibleDescription(
        QStringLiteral("Pause nach jedem Schritt einer Figur, von 0 (schnell) bis 30 (langsam)"));
    m_label3->setBuddy(m_hscZoom);
    // Only a completed change shows: not while the thumb is dragged.
    connect(m_hscZoom, &QScrollBar::valueChanged, this, [this] {
        if (!m_hscZoom->isSliderDown())
            showSpeed();
    });
    connect(m_hscZoom, &QScrollBar::sliderReleased, this, &PlotWindow::showSpeed);

    m_session = new FigureSession(m_figure, *m_canvas, *this, std::move(runner), this);
    connect(m_session, &FigureSession::layoutDue, this, &PlotWindow::applyLayout);
    connect(m_session, &FigureSession::closeDue, this, &PlotWindow::close);
    connect(m_session, &FigureSession::figureStarted, this, &PlotWindow::figureBegins);
    connect(m_session, &FigureSession::figureFinished, this, &PlotWindow::figureEnds);
    connect(m_session, &FigureSession::figureStarted, this, &PlotWindow::figureStarted);
    connect(m_session, &FigureSession::figureFinished, this, &PlotWindow::figureFinished);

    buildMenus();
    buildCanvasMenu();

    m_hscZoom->setMinimum(0);
    m_hscZoom->setMaximum(30);
    m_hscZoom->setValue(1);

    // The canvas takes no focus; the speed bar has it at start, so that no
    // caret blinks in the panel until the user goes there.
    setTabOrder(m_hscZoom, m_text1);
    m_hscZoom->setFocus();
    // F10 opens the first menu, as on most desktops; Alt alone reaches the
    // menu bar by the style's own keyboard navigation.
    auto *openMenus = new QAction(this);
    openMenus->setObjectName(QStringLiteral("openMenus"));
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
    m_pictureActions = new PictureActions(
        *this, m_figure, [this] { return m_canvas->grab().toImage(); });
    // Nothing to keep before the first figure.
    m_pictureActions->setAvailable(false);
    m_pictureActions->menu()->setAccessibleName(QStringLiteral("Bild"));
    m_canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_canvas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_pictureActions->menu()->popup(m_canvas->mapToGlobal(at)); });
    // The Menu key reaches the widget with the focus, which the canvas never
    // has: on the speed bar it opens the canvas's menu rather than the bar's
    // own; the description panel keeps its menu of text commands.
    m_hscZoom->installEventFilter(this);

    // Escape is the one key that reaches the window while a figure draws.
    m_stopFigure = new QAction(this);
    m_stopFigure->setObjectName(QStringLiteral("stopFigure"));
    m_stopFigure->setShortcut(Qt::Key_Escape);
    m_stopFigure->setEnabled(false);
    connect(m_stopFigure, &QAction::triggered, this, [this] {
        m_figureStopped = true;
        m_session->stop();
    });
    addAction(m_stopFigure);
}

void PlotWindow::figureBegins(const QString &entryName)
{
    m_figureStopped = false;
    m_pictureActions->setAvailable(false);
    m_stopFigure->setEnabled(true);
    m_canvas->setCursor(Qt::BusyCursor);
    const auto caption = entryCaption(entryName.toStdString());
    m_figure.caption.assign(caption.value_or(std::string_view()));
    m_canvas->setAccessibleName(caption ? fromView(*caption) : QStringLiteral("Zeichenfläche"));
    m_canvas->setAccessibleDescription(QStringLiteral("Die Figur wird gezeichnet."));
}

void PlotWindow::figureEnds()
{
    m_stopFigure->setEnabled(false);
    m_canvas->unsetCursor();
    m_canvas->setAccessibleDescription(m_figureStopped ? QStringLiteral("Die Figur wurde angehalten.")
                                                       : QStringLiteral("Die Figur ist vollständig."));
    m_pictureActions->setAvailable(true);
}

PlotWindow::~PlotWindow()
{
    // A figure that still draws does so from a thread of its own into the
    // figure and the panel: the session ends it before they go.
    delete m_session;
}

void PlotWindow::buildMenus()
{
    QMenu *menu = nullptr;
    for (const MenuItem &item : menuItems()) {
        const QString menuName = fromView(item.menuName);
        if (!menu || menu->objectName() != menuName) {
            menu = new QMenu(menuTitle(item.menuName, item.menuCaption), menuBar());
            menu->setObjectName(menuName);
            // A screen reader names the drop-down as the menu that opens it.
            menu->setAccessibleName(fromView(item.menuCaption));
            menuBar()->addMenu(menu);
        }
        const QString name = fromView(item.name);
        if (item.separator) {
            menu->addSeparator()->setObjectName(name);
            continue;
        }
        QAction *action = menu->addAction(menuText(item.caption));
        action->setObjectName(name);
        m_entryActions.insert(name, action);
        connect(action, &QAction::triggered, this, [this, name] { chooseEntry(name); });
    }
}

void PlotWindow::applyLayout()
{
    const int innerHeight = centralWidget()->height();
    const PlotLayout layout = layoutForInnerHeight(pixelsToTwips(innerHeight));
    m_canvas->setGeometry(pixelRect(layout.plot));
    const ColumnPlaces places = fitToText({.label3 = pixelRect(layout.label3),
                                           .label1 = pixelRect(layout.label1),
                                           .lblZoom = pixelRect(layout.lblZoom),
                                           .label2 = pixelRect(layout.label2),
                                           .hscZoom = pixelRect(layout.hscZoom),
                                           .text1 = pixelRect(layout.text1)},
                                          *m_label3, *m_label1, *m_lblZoom, *m_label2, innerHeight);
    m_label3->setGeometry(places.label3);
    m_label1->setGeometry(places.label1);
    m_lblZoom->setGeometry(places.lblZoom);
    m_label2->setGeometry(places.label2);
    m_hscZoom->setGeometry(places.hscZoom);
    m_text1->setGeometry(places.text1);
}

void PlotWindow::growToShowTexts()
{
    // Wide enough for every menu title (a large system font would otherwise
    // hide the last menus behind the menu bar's overflow arrow) and for the
    // labels; only ever wider, never narrower than the user made it.
    const int labelsRight = std::max(m_label3->geometry().right(), m_label2->geometry().right()) + 1;
    const int wanted = std::max(menuBar()->sizeHint().width(), labelsRight + EdgeMarginPixels);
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
    m_lblZoom->setText(QString::number(m_hscZoom->value()));
}

void PlotWindow::showDescription(std::string_view utf8Text)
{
    m_figure.description.assign(utf8Text);
    m_text1->setPlainText(fromView(utf8Text));
}

short PlotWindow::speed()
{
    return short(m_hscZoom->value());
}

void PlotWindow::chooseEntry(const QString &entryName)
{
    m_session->choose(entryName);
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
    if (watched == m_hscZoom && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        m_pictureActions->menu()->popup(m_canvas->mapToGlobal(m_canvas->rect().center()));
        return true;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize && !m_session->defersLayout())
        applyLayout();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zorvane
