// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QStringList>
#include <QWidget>

#include "map/MapLayout.h"
#include "scan/ScanCarriers.h"

class QTableWidget;

namespace veltra {
class SweptRecord;
}

namespace veltra::qt {

class FormWindow;

// The carrier map below the main dialog's list: it follows the scan's carriers as they are
// listed, shows a row's texts over its bar, selects a bar's row on a click and marks the
// selected row's bar. The range and LNB come from the dialog's own fields, the carriers and
// what was swept from the logic's records: every span no pass has swept yet is hatched.
class CarrierMapView final : public QWidget, private CarrierEvents {
public:
    CarrierMapView(FormWindow& window, QTableWidget& list);
    ~CarrierMapView() override;
    // Once the window's fields exist: the title and the range follow them as they are typed.
    void FollowFields();

    // The map as the list stands now (tests look at what would be drawn).
    const map::MapScene& Scene();
    // The title's lines as they are drawn at the present width, by the font's own measure.
    QStringList ShownTitle();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnCleared() override { Invalidate(); }
    void OnCarrierListed(const ScanCarrier&, int, int) override { Invalidate(); }
    void Invalidate();
    void FindRecord();
    std::optional<int> SelectedRow() const;

    FormWindow& m_window;
    QTableWidget& m_list;
    SweptRecord* m_record = nullptr;      // the logic's, once the window has one
    ScanCarriers* m_carriers = nullptr;  // likewise
    map::CarrierMap m_map;
    map::MapScene m_scene;
    bool m_mapStale = true;    // the carriers or fields changed
    bool m_sceneStale = true;  // the map or the size changed
};

}  // namespace veltra::qt
