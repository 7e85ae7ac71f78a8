#include "plotwindow.h"

#include "canvas.h"
#include "figures/figurecatalogue.h"
#include "layout.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <utility>

namespace zorvane {

namespace {

// Inner size at start, below the menu bar.
constexpr float StartWidthTwips = 9432.0f;
constexpr float StartHeightTwips = 6156.0f;

// The ground of the description panel: the light grey of an active window's border.
const QColor PanelGround(212, 208, 200);

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Menu texts are shown as they stand; an "&" must not become a mnemonic.
QString menuText(std::string_view caption)
{
    return fromView(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void place(QWidget *widget, const TwipRect &rect)
{
    widget->setGeometry(twipsToNearestPixel(rect.left), twipsToNearestPixel(rect.top),
                        twipsToNearestPixel(rect.width), twipsToNearestPixel(rect.height));
}

// The labels' widths were made for a smaller default font than today's
// desktops have; a label is never narrower than its text.
void placeLabel(QLabel *label, const TwipRect &rect)
{
    place(label, rect);
    if (label->width() < label->sizeHint().width())
        label->resize(label->sizeHint().width(), label->height());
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

    m_canvas = new Canvas(inner);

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
    m_text1->setPalette(panelPalette);

    m_label3 = new QLabel(QStringLiteral("Geschwindigkeit"), inner);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label1 = new QLabel(QStringLiteral("schnell"), inner);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(QStringLiteral("langsam"), inner);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_lblZoom = new QLabel(QStringLiteral("0"), inner);
    m_lblZoom->setObjectName(QStringLiteral("lblZoom"));
    m_lblZoom->setAlignment(Qt::AlignCenter);

    m_hscZoom = new QScrollBar(Qt::Horizontal, inner);
    m_hscZoom->setObjectName(QStringLiteral("hscZoom"));
    m_hscZoom->setSingleStep(1);
    m_hscZoom->setPageStep(1);
    // Only a completed change shows: not while the thumb is dragged.
    connect(m_hscZoom, &QScrollBar::valueChanged, this, [this] {
        if (!m_hscZoom->isSliderDown())
            showSpeed();
    });
    connect(m_hscZoom, &QScrollBar::sliderReleased, this, &PlotWindow::showSpeed);

    m_session = new FigureSession(*m_canvas, *this, std::move(runner), this);
    connect(m_session, &FigureSession::layoutDue, this, &PlotWindow::applyLayout);
    connect(m_session, &FigureSession::closeDue, this, &PlotWindow::close);
    connect(m_session, &FigureSession::figureFinished, this, &PlotWindow::figureFinished);

    buildMenus();

    m_hscZoom->setMinimum(0);
    m_hscZoom->setMaximum(30);
    m_hscZoom->setValue(1);

    inner->installEventFilter(this);
    resize(twipsToNearestPixel(StartWidthTwips),
           twipsToNearestPixel(StartHeightTwips) + menuBar()->sizeHint().height());
    applyLayout();
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildMenus()
{
    QMenu *menu = nullptr;
    for (const MenuItem &item : menuItems()) {
        const QString menuName = fromView(item.menuName);
        if (!menu || menu->objectName() != menuName) {
            menu = new QMenu(menuText(item.menuCaption), menuBar());
            menu->setObjectName(menuName);
            menuBar()->addMenu(menu);
        }
        const QString name = fromView(item.name);
        if (item.separator) {
            menu->addSeparator()->setObjectName(name);
            continue;
        }
        QAction *action = menu->addAction(menuText(item.caption));
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, name] { chooseEntry(name); });
    }
}

void PlotWindow::applyLayout()
{
    const PlotLayout layout = layoutForInnerHeight(pixelsToTwips(centralWidget()->height()));
    place(m_canvas, layout.plot);
    place(m_text1, layout.text1);
    placeLabel(m_label3, layout.label3);
    placeLabel(m_label1, layout.label1);
    placeLabel(m_label2, layout.label2);
    placeLabel(m_lblZoom, layout.lblZoom);
    place(m_hscZoom, layout.hscZoom);
}

void PlotWindow::showSpeed()
{
    m_lblZoom->setText(QString::number(m_hscZoom->value()));
}

void PlotWindow::showDescription(std::string_view utf8Text)
{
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
    if (watched == centralWidget() && event->type() == QEvent::Resize && !m_session->defersLayout())
        applyLayout();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zorvane
