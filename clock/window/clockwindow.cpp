#include "clockwindow.h"

#include <QDateTime>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include "picturecatalogue.h"

namespace velmora {

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor LightBlue(192, 192, 255);
const QColor DarkGrey(64, 64, 64);

QRect twipsRect(int x, int y, int w, int h)
{
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h));
}

// 9.75 pt at 96 dpi; set in pixels so the text fits its fixed field on any screen.
QFont sansFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Same colours in every state, so that disabled fields keep theirs.
void setColours(QWidget *w, QPalette::ColorRole textRole, const QColor &text, QPalette::ColorRole groundRole,
                const QColor &ground)
{
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, textRole, text);
        p.setColor(group, groundRole, ground);
    }
    w->setPalette(p);
}

std::string toStd(const QString &s) { return s.toStdString(); }

enum class Input { ReadOnly, Editable, Disabled };

QLineEdit *makeField(QWidget *parent, const char *name, QRect place, const QColor &text, bool framed,
                     const QFont &font, Input input, Qt::Alignment alignment)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(place);
    field->setFont(font);
    // Text at the top, level with the captions beside the fields.
    field->setAlignment(alignment | Qt::AlignTop);
    setColours(field, QPalette::Text, text, QPalette::Base, Black);
    if (framed) {
        // A style sheet border replaces the palette's ground, so the colours go in too.
        field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: black;"
                                            " border: 1px solid rgb(128, 128, 128); padding: 1px 1px 0 1px; }")
                                 .arg(text.name()));
    } else {
        field->setFrame(false);
    }
    field->setReadOnly(input == Input::ReadOnly);
    if (input == Input::Disabled) {
        field->setEnabled(false);
        field->setFocusPolicy(Qt::NoFocus);
    }
    return field;
}

QLabel *makeDisplay(QWidget *parent, const char *name, QPoint place)
{
    auto *display = new QLabel(parent);
    display->setObjectName(QLatin1String(name));
    display->move(place);
    display->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return display;
}

} // namespace

ClockWindow::ClockWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  https://www.velmora.example      VELMORA "));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmora.svg")));
    setFont(sansFont(13));
    setColours(this, QPalette::WindowText, White, QPalette::Window, Black);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixels(11325), twipsToPixels(6960));
    move(twipsToPixels(45), twipsToPixels(330));

    const QFont msSans = sansFont(13);
    m_tagesplanet = makeField(this, "TagesplanetTXT", twipsRect(720, 135, 3015, 315), White, false, msSans,
                              Input::ReadOnly, Qt::AlignLeft);
    m_funktion = makeField(this, "FunktionTXT", twipsRect(5265, 90, 2895, 375), White, true, msSans,
                           Input::Editable, Qt::AlignLeft);
    m_pstunde = makeField(this, "PStundeTXT", twipsRect(60, 6525, 375, 390), White, false, msSans,
                          Input::Editable, Qt::AlignRight);
    // The number and the caption right of it read as one ordinal ("7. Stunde:"):
    // no margin on the right, text on the caption's line.
    m_pstunde->setTextMargins(0, -1, -2, 0);
    m_stundenplanet = makeField(this, "StundenplanetTXT", twipsRect(1230, 6510, 3495, 375), White, true, msSans,
                                Input::Editable, Qt::AlignLeft);
    // The default font at 11 px: a long short-date form ("13 Dec 2026") still fits Datum.
    const QFont small = sansFont(11);
    m_datum = makeField(this, "Datum", twipsRect(5040, 6480, 1095, 375), LightBlue, false, small,
                        Input::Disabled, Qt::AlignLeft);
    m_text1 = makeField(this, "Text1", twipsRect(6180, 6480, 1350, 375), White, false, small,
                        Input::Disabled, Qt::AlignLeft);

    m_tplanet = makeDisplay(this, "TPlanet", twipsRect(120, 480, 0, 0).topLeft());
    m_splanet = makeDisplay(this, "SPlanet", twipsRect(90, 3495, 0, 0).topLeft());
    m_kreis = makeDisplay(this, "KREIS", twipsRect(3120, 465, 0, 0).topLeft());
    m_energie = makeDisplay(this, "ENERGIE", twipsRect(9000, 4920, 0, 0).topLeft());
    m_stierkreis = makeDisplay(this, "STierkreis", twipsRect(9000, 480, 0, 0).topLeft());
    m_ttierkreis = makeDisplay(this, "TTierkreis", twipsRect(9000, 2640, 0, 0).topLeft());

    struct Caption {
        int index;
        const char *text;
        int x, y, w, h;
        Qt::Alignment alignment;
    };
    static constexpr Caption captions[] = {
        {0, "Tag:", 195, 120, 1335, 375, Qt::AlignLeft},
        {2, "Funktionskreis:", 3600, 120, 1575, 375, Qt::AlignRight},
        {1, ". Stunde:", 420, 6525, 1575, 375, Qt::AlignLeft},
        {6, "Tierkreis", 9120, 240, 1095, 375, Qt::AlignLeft},
        {3, "(siderisch)", 10080, 240, 1095, 375, Qt::AlignLeft},
        {5, "Jahreszeit", 9120, 2280, 1095, 375, Qt::AlignLeft},
        {4, "(tropisch)", 10200, 2280, 1095, 375, Qt::AlignLeft},
        {7, "solare Stundenenergie", 9120, 4440, 1695, 615, Qt::AlignHCenter},
    };
    for (const Caption &c : captions) {
        auto *label = new QLabel(QString::fromUtf8(c.text), this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setProperty("index", c.index);
        label->setGeometry(twipsRect(c.x, c.y, c.w, c.h));
        label->setFont(msSans);
        label->setAlignment(c.alignment | Qt::AlignTop);
        label->setWordWrap(c.index == 7);
        setColours(label, QPalette::WindowText, White, QPalette::Window, Black);
    }
    // The copyright notice grows to fit its text.
    auto *notice = new QLabel(QStringLiteral("© 2026 Velmora"), this);
    notice->setObjectName(QStringLiteral("Label1"));
    notice->setProperty("index", 8);
    notice->setFont(sansFont(11));
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(notice, QPalette::WindowText, DarkGrey, QPalette::Window, Black);
    const QRect noticePlace = twipsRect(8220, 6480, 1545, 195);
    notice->setGeometry(QRect(noticePlace.topLeft(), noticePlace.size().expandedTo(notice->sizeHint())));

    m_ende = new QLabel(QStringLiteral("Ende"), this);
    m_ende->setObjectName(QStringLiteral("Ende"));
    m_ende->setGeometry(twipsRect(10515, 6495, 735, 375));
    m_ende->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ende->setToolTip(QStringLiteral("Beendet Kalender"));
    m_ende->setAutoFillBackground(true);
    setColours(m_ende, QPalette::WindowText, White, QPalette::Window, Black);
    m_ende->setCursor(Qt::PointingHandCursor);
    m_ende->installEventFilter(this);

    // Captions and pictures lie beneath the fields, so a caption box never takes a field's clicks.
    for (QLineEdit *f : {m_tagesplanet, m_funktion, m_pstunde, m_stundenplanet, m_datum, m_text1})
        f->raise();

    writeForm(initialForm());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, &ClockWindow::RefreshClock);
}

void ClockWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_timer->isActive())
        m_timer->start();
}

bool ClockWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ende && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_ende->rect().contains(mouse->position().toPoint())) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClockWindow::RefreshClock()
{
    // One reading for date and time alike: two reads around midnight could pair
    // one day's date with the next day's time.
    refresh(QDateTime::currentDateTime());
}

void ClockWindow::refresh(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    m_datum->setText(QLocale::system().toString(date, QLocale::ShortFormat));
    apply(velmora::RefreshClock(ClockReading{
        .dayOfMonth = date.day(),
        .month = date.month(),
        .weekday = date.dayOfWeek() % 7 + 1,  // Qt counts Monday 1 .. Sunday 7
        .hour = time.hour(),
        .minute = time.minute(),
    }));
}

void ClockWindow::apply(const ClockFace &face)
{
    FormState form = readForm();
    applyFace(face, form);
    writeForm(form);
}

FormState ClockWindow::readForm() const
{
    auto picture = [](const QLabel *display) { return toStd(display->property("picture").toString()); };
    FormState f;
    f.TagesplanetTXT = toStd(m_tagesplanet->text());
    f.FunktionTXT = toStd(m_funktion->text());
    f.PStundeTXT = toStd(m_pstunde->text());
    f.StundenplanetTXT = toStd(m_stundenplanet->text());
    f.Datum = toStd(m_datum->text());
    f.Text1 = toStd(m_text1->text());
    f.TPlanet = picture(m_tplanet);
    f.SPlanet = picture(m_splanet);
    f.KREIS = picture(m_kreis);
    f.ENERGIE = picture(m_energie);
    f.STierkreis = picture(m_stierkreis);
    f.TTierkreis = picture(m_ttierkreis);
    return f;
}

void ClockWindow::writeForm(const FormState &form)
{
    // Setting an unchanged text would still move the cursor of a field being edited.
    auto setText = [](QLineEdit *field, const std::string &text) {
        const QString value = QString::fromStdString(text);
        if (field->text() != value) {
            field->setText(value);
            field->setCursorPosition(0);  // show the beginning should the text be too long
        }
    };
    setText(m_tagesplanet, form.TagesplanetTXT);
    setText(m_funktion, form.FunktionTXT);
    setText(m_pstunde, form.PStundeTXT);
    setText(m_stundenplanet, form.StundenplanetTXT);
    setText(m_datum, form.Datum);
    setText(m_text1, form.Text1);
    ShowPicture(m_stierkreis, QString::fromStdString(form.STierkreis));
    ShowPicture(m_ttierkreis, QString::fromStdString(form.TTierkreis));
    ShowPicture(m_kreis, QString::fromStdString(form.KREIS));
    ShowPicture(m_energie, QString::fromStdString(form.ENERGIE));
    ShowPicture(m_tplanet, QString::fromStdString(form.TPlanet));
    ShowPicture(m_splanet, QString::fromStdString(form.SPlanet));
}

bool ClockWindow::ShowPicture(QLabel *display, const QString &name)
{
    if (display->property("picture").toString() == name)
        return true;
    const QByteArray utf8 = name.toUtf8();
    const PictureEntry *entry = findPicture(std::string_view(utf8.constData(), size_t(utf8.size())));
    if (!entry)
        return false;

    const qreal dpr = display->devicePixelRatioF();
    const QString key = name + QLatin1Char('@') + QString::number(dpr);
    auto cached = m_rendered.constFind(key);
    if (cached == m_rendered.constEnd()) {
        QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
        if (!renderer.isValid())
            return false;
        const QSize size(twipsToPixels(entry->widthTwips), twipsToPixels(entry->heightTwips));
        QPixmap pixmap(size * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        cached = m_rendered.insert(key, pixmap);
    }
    display->setPixmap(*cached);
    display->resize(cached->deviceIndependentSize().toSize());
    display->setProperty("picture", name);
    return true;
}

} // namespace velmora
