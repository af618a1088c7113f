// SPDX-License-Identifier: MIT
#include "gui-qt/CarrierMapView.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

#include "core/ControlIds.h"
#include "gui-qt/FormWindow.h"
#include "gui-qt/ListControl.h"
#include "gui-qt/QtText.h"
#include "map/MapInput.h"
#include "scan/ScanCarriers.h"
#include "scan/SweptRecord.h"

namespace veltra::qt {
namespace {

// These are the form controls whose edits change the map; FollowFields connects each of them that
// exists as a line edit or a combo box.
constexpr int kFieldIds[] = {ids::kFreqLower, ids::kFreqUpper, ids::kLofSwitch, ids::kLnbType, ids::kBand,
                             ids::kPol, ids::kLof1, ids::kLof2, ids::kSatName, ids::kPosition};

// A control that is missing or of another type reads as empty text, and FieldsOf passes that on as
// it is.
std::string TextOf(const FormWindow& window, int id) {
    const auto* edit = window.ControlAs<QLineEdit>(id);
    return edit ? ToStd(edit->text()) : std::string();
}

// -1 stands for a missing combo box, or for one with nothing selected.
int IndexOf(const FormWindow& window, int id) {
    const auto* combo = window.ControlAs<QComboBox>(id);
    return combo ? combo->currentIndex() : -1;
}

// Without the record or the carriers, those parts of the fields keep their defaults; the date is
// taken again on each rebuild.
map::MapFields FieldsOf(const FormWindow& window, const ScanCarriers* carriers, const SweptRecord* record) {
    map::MapFields fields;
    if (record) fields.swept = record->Spans();
    if (carriers) fields.carriers = carriers->Listed();
    fields.lower = TextOf(window, ids::kFreqLower);
    fields.upper = TextOf(window, ids::kFreqUpper);
    fields.lofSwitch = TextOf(window, ids::kLofSwitch);
    fields.lnbType = IndexOf(window, ids::kLnbType);
    fields.band = IndexOf(window, ids::kBand);
    fields.pol = IndexOf(window, ids::kPol);
    fields.lof1 = TextOf(window, ids::kLof1);
    fields.lof2 = TextOf(window, ids::kLof2);
    fields.satName = TextOf(window, ids::kSatName);
    fields.position = TextOf(window, ids::kPosition);
    fields.date = map::TodayText();
    return fields;
}

QBrush Hatch(const QPalette& palette) { return QBrush(palette.color(QPalette::Mid), Qt::BDiagPattern); }

QRectF ToQt(const map::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
QColor ToQt(const map::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// The lambda holds its own copy of the metrics, so the measure stays usable after the QFontMetrics
// it was built from is gone.
TextWidth WidthIn(const QFontMetrics& metrics) {
    return [metrics](const std::string& text) {
        return static_cast<double>(metrics.horizontalAdvance(ToQString(text)));
    };
}

// The title on the lines the layout gave it, cut after a word by the font's own measure rather
// than the layout's estimate; on one line the name gives way first. The first line is bold.
QStringList TitleLines(const map::MapScene& scene, const map::MapTitle& title, const QFont& font) {
    const double room = scene.width - 2 * map::kMapMargin;
    QFont bold = font;
    bold.setBold(true);
    const TextWidth boldWidth = WidthIn(QFontMetrics(bold));
    // With no subtitle the title is one bold line fitted by FitTitle; otherwise the name is fitted
    // in bold and the details in the plain font on a second line.
    if (scene.subtitle.empty()) return {ToQString(map::FitTitle(title, room, boldWidth))};
    return {ToQString(FitWords(title.name, room, boldWidth)),
            ToQString(FitWords(title.details, room, WidthIn(QFontMetrics(font))))};
}

void PaintTitle(QPainter& painter, const map::MapScene& scene, const QStringList& lines) {
    // The band above the plot is split evenly among the lines; the max keeps an empty list from
    // dividing by zero.
    const double lineHeight = scene.plot.y / static_cast<double>(std::max<qsizetype>(1, lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // save and restore keep one line's bold font from reaching the drawing that follows.
        painter.save();
        QFont font = painter.font();
        font.setBold(i == 0);
        painter.setFont(font);
        const double top = lineHeight * static_cast<double>(i);
        const QRectF rect(map::kMapMargin, top, scene.width - 2 * map::kMapMargin, lineHeight);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        painter.restore();
    }
}

// Colours of the window's palette, so that the map reads in a light and in a dark theme.
void PaintFrame(QPainter& painter, const map::MapScene& scene, const QStringList& title, const QPalette& palette) {
    painter.fillRect(QRectF(0, 0, scene.width, scene.height), palette.base());
    painter.setPen(palette.color(QPalette::Mid));
    for (const map::PlacedLane& lane : scene.lanes) {
        painter.fillRect(ToQt(lane.rect), palette.alternateBase());
        painter.drawRect(ToQt(lane.rect));
    }
    painter.setPen(palette.color(QPalette::Text));
    for (const map::PlacedLane& lane : scene.lanes) {
        // Each lane's label is right-aligned in the space to the lane's left, ending 6 px short of
        // it.
        const QRectF label(0, lane.rect.y, lane.rect.x - 6, lane.rect.height);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, ToQString(lane.label));
    }
    const auto& plot = scene.plot;
    painter.drawLine(QPointF(plot.x, scene.axisY), QPointF(plot.x + plot.width, scene.axisY));
    for (const map::PlacedTick& tick : scene.ticks) {
        painter.drawLine(QPointF(tick.x, scene.axisY), QPointF(tick.x, scene.axisY + 4));
        // The 80 px box is centred on the tick, so each label sits centred under its tick.
        const QRectF label(tick.x - 40, scene.axisY + 4, 80, 16);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, ToQString(tick.label));
    }
    const QRectF unit(scene.unitX, scene.axisY + 4, plot.x, 16);  // clear of the first label
    painter.drawText(unit, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("MHz"));
    PaintTitle(painter, scene, title);
}

void PaintUnscanned(QPainter& painter, const map::MapScene& scene, const QPalette& palette) {
    for (const map::PlacedSpan& span : scene.unscanned) {
        painter.fillRect(ToQt(span.rect), Hatch(palette));
        // A span without a label gets only the hatch.
        if (span.label.empty()) continue;
        painter.setPen(palette.color(QPalette::PlaceholderText));
        painter.drawText(ToQt(span.rect), Qt::AlignCenter, ToQString(span.label));
    }
}

void PaintSwitchLine(QPainter& painter, double x, double top, double bottom) {
    // The plot's switch line and its legend swatch share this one red dashed pen, so the two look
    // alike.
    painter.setPen(QPen(QColor(0xd0, 0x30, 0x30), 1, Qt::DashLine));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
}

void PaintSwitch(QPainter& painter, const map::MapScene& scene) {
    // No line is drawn when the layout gave no switch position.
    if (scene.switchX) PaintSwitchLine(painter, *scene.switchX, scene.plot.y, scene.axisY);
}

void PaintLegend(QPainter& painter, const map::MapScene& scene, const QPalette& palette) {
    for (const map::PlacedLegend& entry : scene.legend) {
        const QRectF swatch = ToQt(entry.swatch);
        if (entry.mark == map::LegendMark::SwitchLine) {
            PaintSwitchLine(painter, swatch.center().x(), swatch.top() - 2, swatch.bottom() + 2);
        } else {
            const bool hatched = entry.mark == map::LegendMark::Hatch;
            painter.fillRect(swatch, hatched ? Hatch(palette) : QBrush(ToQt(entry.colour)));
        }
        painter.setPen(palette.color(QPalette::Text));
        // The label starts 4 px right of its swatch, with its baseline level with the swatch's
        // bottom.
        const QPointF at(entry.swatch.x + entry.swatch.width + 4, entry.swatch.y + entry.swatch.height);
        painter.drawText(at, ToQString(entry.label));
    }
}

}  // namespace

CarrierMapView::CarrierMapView(FormWindow& window, QTableWidget& list)
    : QWidget(&window), m_window(window), m_list(list) {
    // Mouse tracking delivers moves with no button held, which mouseMoveEvent needs for its
    // tooltips.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A selection change only repaints, because the highlight is read from the list at paint time
    // and needs no rebuild.
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { update(); });
}

CarrierMapView::~CarrierMapView() {
    // The callback is cleared and the subscription dropped, so neither the record nor the carriers
    // call into a destroyed view.
    if (m_record) m_record->SetOnChange({});
    if (m_carriers) m_carriers->Unsubscribe(this);
}

// The logic is attached after the views are built; it is looked up when first drawn. Each change
// of its records (from the worker, too) redraws the map on this thread; the carriers change
// on this thread only.
void CarrierMapView::FindRecord() {
    if (m_record) return;
    auto* holder = dynamic_cast<SweptRecordHolder*>(m_window.Events());
    auto* carriers = dynamic_cast<ScanCarriersHolder*>(m_window.Events());
    // Until the window's events object is both holders, each call to Scene tries again, and the
    // map is built from the form fields alone.
    if (!holder || !carriers) return;
    m_record = &holder->Swept();
    m_carriers = &carriers->Carriers();
    m_carriers->Subscribe(this);
    // Marks the map stale, so the next Scene call rebuilds it with the record and carriers just
    // found.
    m_mapStale = true;
    // The callback may run on the worker thread; the queued invokeMethod runs Invalidate on this
    // object's thread, where painting happens.
    m_record->SetOnChange([this] { QMetaObject::invokeMethod(this, [this] { Invalidate(); }, Qt::QueuedConnection); });
}

void CarrierMapView::FollowFields() {
    for (const int id : kFieldIds) {
        if (auto* edit = m_window.ControlAs<QLineEdit>(id))
            connect(edit, &QLineEdit::textChanged, this, [this] { Invalidate(); });
        if (auto* combo = m_window.ControlAs<QComboBox>(id))
            connect(combo, &QComboBox::currentIndexChanged, this, [this] { Invalidate(); });
    }
}

// Marks the map data stale, not only its layout, so the next Scene call rebuilds both.
void CarrierMapView::Invalidate() {
    m_mapStale = true;
    update();
}

// Holds two caches: m_map is rebuilt when the fields or records change, and m_scene is laid out
// again when the map or the size changes. A rebuilt map always forces a new layout, while a resize
// only lays out again.
const map::MapScene& CarrierMapView::Scene() {
    FindRecord();
    if (m_mapStale) {
        m_map = map::BuildCarrierMap(map::MapInputOf(FieldsOf(m_window, m_carriers, m_record)));
        m_mapStale = false;
        m_sceneStale = true;
    }
    if (m_sceneStale) {
        m_scene = map::LayoutCarrierMap(m_map, width(), height());
        m_sceneStale = false;
    }
    return m_scene;
}

QStringList CarrierMapView::ShownTitle() {
    // Scene is called first so that m_map is current when its title is read.
    return TitleLines(Scene(), m_map.title, font());
}

QSize CarrierMapView::sizeHint() const { return {600, 170}; }
QSize CarrierMapView::minimumSizeHint() const { return {300, 110}; }

std::optional<int> CarrierMapView::SelectedRow() const {
    const int row = ListControl(&m_list, {}).Selection();
    return row >= 0 ? std::optional<int>(row) : std::nullopt;
}

void CarrierMapView::paintEvent(QPaintEvent*) {
    const map::MapScene& scene = Scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintFrame(painter, scene, ShownTitle(), palette());
    PaintUnscanned(painter, scene, palette());
    PaintSwitch(painter, scene);
    const auto selected = SelectedRow();
    painter.setPen(QPen(palette().color(QPalette::Text), 0.5));
    // Every bar is drawn before any highlight, so a later bar cannot cover a selected bar's
    // outline.
    for (const map::PlacedBar& bar : scene.bars) {
        painter.setBrush(ToQt(bar.colour));
        painter.drawRect(ToQt(bar.rect));
    }
    for (const map::PlacedBar& bar : scene.bars) {
        // A bar may stand for several rows and is outlined when the selected row is among them;
        // the outline lies 2 px outside the bar.
        if (!selected || std::find(bar.rows.begin(), bar.rows.end(), *selected) == bar.rows.end()) continue;
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQt(bar.rect).adjusted(-2, -2, 2, 2));
    }
    PaintLegend(painter, scene, palette());
}

void CarrierMapView::resizeEvent(QResizeEvent* event) {
    // A resize only makes the layout stale; the map data stays, and the next paint lays it out for
    // the new size.
    m_sceneStale = true;
    QWidget::resizeEvent(event);
}

// The row's texts follow the pointer: the tooltip shows them whenever it rests on a bar.
void CarrierMapView::mouseMoveEvent(QMouseEvent* event) {
    const map::MapScene& scene = Scene();
    const QPointF at = event->position();
    // Searching in reverse finds the bar drawn last, which is the one on top where bars overlap.
    for (auto bar = scene.bars.rbegin(); bar != scene.bars.rend(); ++bar) {
        if (!bar->rect.Contains(at.x(), at.y())) continue;
        setToolTip(ToQString(bar->title));
        setCursor(Qt::PointingHandCursor);
        return;
    }
    setToolTip({});
    unsetCursor();
}

void CarrierMapView::mousePressEvent(QMouseEvent* event) {
    // Buttons other than the left one go to QWidget's own handling.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const auto row = map::RowAt(Scene(), event->position().x(), event->position().y());
    // A click off every bar leaves the selection as it is.
    if (!row) return;
    ListControl(&m_list, {}).Select(*row);
    // Selecting the row raises selectionChanged, which repaints the highlight; scrolling brings
    // that row into view in the list.
    if (QTableWidgetItem* item = m_list.item(*row, 0)) m_list.scrollToItem(item);
}

}  // namespace veltra::qt
