#pragma once
// "Figur bearbeiten …": the parameters of a figure of one's own, of the kind
// of the figure it starts from, in fields that a catalogue entry, a figure
// drawn lately or a pasted text fill. Each change is read by the core as a
// text form is read, and refused with the core's sentence; a figure that
// can be drawn shows its text form and its preview, and "Zeichnen" hands it
// to the window. The preview and the whole figure's check are worked out off
// the window's thread (FigurePreviewer).

#include "figures/figuresource.h"
#include "figures/figuretext.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorvane {

class FigureFields;
class FigurePreviewer;

class FigureDialog : public QDialog {
    Q_OBJECT
public:
    // Starts from the figure, an entry's or one's own. recent: the figures
    // drawn lately, newest first.
    FigureDialog(const FigureSource &start, std::vector<OwnFigure> recent, QWidget *parent = nullptr);
    ~FigureDialog() override;

    // The fields' figure once it has been checked whole; none before, or
    // when it cannot be drawn.
    const std::optional<OwnFigure> &checkedFigure() const { return m_checked; }

    // The side of the preview square, in the dialog's own pixels.
    static constexpr int PreviewSide = 240;

signals:
    // "Zeichnen": the checked figure, to be drawn in the window.
    void drawRequested(const zorvane::OwnFigure &figure);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFigure(const OwnFigure &figure);
    void fitHeight();
    void refresh();
    void showProblem(const QString &sentence);
    void previewArrived(std::uint64_t request, const QImage &image, std::size_t primitives, bool whole);
    void checkArrived(std::uint64_t request, const QString &problem);
    void copyText();
    void pasteText();
    void draw();

    FigureKind m_kind = FigureKind::Conjunction;
    std::vector<OwnFigure> m_recent;
    bool m_filling = false;  // fields set together: one refresh after them

    FigurePreviewer *m_previewer;
    std::uint64_t m_request = 0;         // the newest preview request, 0 for none
    std::optional<OwnFigure> m_pending;  // the fields' figure, its check under way
    std::optional<OwnFigure> m_checked;

    QComboBox *m_template;
    QComboBox *m_recentChoice;
    QLabel *m_kindText;
    QFormLayout *m_form;
    FigureFields *m_fields;
    QGroupBox *m_second;
    QLabel *m_preview;
    QLabel *m_previewCaption;
    QLabel *m_problem;
    QLineEdit *m_text;
    QPushButton *m_copy;
    QPushButton *m_paste;
    QPushButton *m_draw;
    QDialogButtonBox *m_buttons;
};

}  // namespace zorvane

Q_DECLARE_METATYPE(zorvane::OwnFigure)
