// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui-qt/CarrierSortProxy.h"
#include "gui-qt/CarrierTableModel.h"
#include "gui-qt/ListControl.h"

namespace veltra::test {
namespace {

using qt::CarrierSortProxy;
using qt::CarrierTableModel;

// A pass of the combined group with a zero oscillator: a record's offset is its frequency, its
// symbol rate is in kS/s.
const PassInfo kPass{8, 0, 0, 0, 0};

TransponderRecord Record(int mhz, int kSymbols) {
    TransponderRecord record;
    record.ifOffsetKHz = static_cast<std::uint32_t>(mhz) * 1000u;
    record.symbolRate = static_cast<std::uint32_t>(kSymbols);
    record.modcod = 48;
    return record;
}

// "MHz/rate" of each row, in the order `model` gives them.
std::vector<std::string> Rows(const QAbstractItemModel& model) {
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back(model.index(row, 0).data().toString().toStdString() + "/" +
                       model.index(row, 1).data().toString().toStdString());
    return rows;
}

class CarrierTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_model.Follow(&m_carriers);
        m_proxy.setSourceModel(&m_model);
        m_carriers.Clear();
        m_carriers.BeginPass(kPass);
    }
    void TearDown() override { m_model.Follow(nullptr); }

    void Poll(const std::vector<TransponderRecord>& records) { m_carriers.Poll(records); }

    ScanCarriers m_carriers;
    CarrierTableModel m_model;
    CarrierSortProxy m_proxy;
};

// Each poll's new carrier goes where the list puts it (at its slot in the driver's block), and a
// table that starts to follow later shows what was listed before it.
TEST_F(CarrierTable, RowsAreTheListedCarriersInTheListsOrder) {
    Poll({Record(11000, 27500), Record(12000, 5000)});
    Poll({Record(11000, 27500), Record(11500, 30000), Record(12000, 5000), Record(10800, 22000)});
    const std::vector<std::string> listed{"11000/27500", "11500/30000", "12000/5000", "10800/22000"};
    EXPECT_EQ(Rows(m_model), listed);
    EXPECT_EQ(m_model.data(m_model.index(1, 0), qt::kCellTextRole).toByteArray().toStdString(), "11500");
    CarrierTableModel late;
    late.Follow(&m_carriers);
    EXPECT_EQ(Rows(late), listed);
    late.Follow(nullptr);
    m_carriers.Clear();
    EXPECT_EQ(m_model.rowCount(), 0);
}

// Numbers sort by value ("9999" before "10500", "5000" before "27500"), rows that compare equal
// keep the list's order both ways round whatever order was shown before, and a third click on
// the same header goes back to the list's order.
TEST_F(CarrierTable, HeaderClicksSortByValueAndGoBackToTheListsOrder) {
    Poll({Record(11000, 27500), Record(9999, 5000), Record(11500, 27500), Record(10500, 5000)});
    const std::vector<std::string> listed{"11000/27500", "9999/5000", "11500/27500", "10500/5000"};
    m_proxy.ClickHeader(1);
    EXPECT_EQ(Rows(m_proxy), (std::vector<std::string>{"9999/5000", "10500/5000", "11000/27500", "11500/27500"}));
    m_proxy.ClickHeader(0);
    EXPECT_EQ(Rows(m_proxy), (std::vector<std::string>{"9999/5000", "10500/5000", "11000/27500", "11500/27500"}));
    m_proxy.ClickHeader(0);
    EXPECT_EQ(Rows(m_proxy), (std::vector<std::string>{"11500/27500", "11000/27500", "10500/5000", "9999/5000"}));
    m_proxy.ClickHeader(1);  // from an order where the ties stood the other way round
    EXPECT_EQ(Rows(m_proxy), (std::vector<std::string>{"9999/5000", "10500/5000", "11000/27500", "11500/27500"}));
    m_proxy.ClickHeader(1);
    EXPECT_TRUE(m_proxy.Descending());
    EXPECT_EQ(Rows(m_proxy), (std::vector<std::string>{"11000/27500", "11500/27500", "9999/5000", "10500/5000"}));
    m_proxy.ClickHeader(1);
    EXPECT_FALSE(m_proxy.Sorted());
    EXPECT_EQ(Rows(m_proxy), listed);
}

// A carrier listed while the table is sorted goes where the order puts it, after the rows it
// ties with that the list shows before it.
TEST_F(CarrierTable, RowsArrivingWhileSortedGoWhereTheOrderPutsThem) {
    Poll({Record(11000, 27500), Record(12000, 5000)});
    m_proxy.ClickHeader(1);
    Poll({Record(10000, 27500), Record(11000, 27500), Record(12000, 5000), Record(11800, 5000)});
    EXPECT_EQ(Rows(m_proxy), (std::vector<std::string>{"12000/5000", "11800/5000", "10000/27500", "11000/27500"}));
    m_proxy.ClickHeader(1);
    Poll({Record(10000, 27500), Record(11000, 27500), Record(12000, 5000), Record(11800, 5000), Record(10100, 6000)});
    EXPECT_EQ(Rows(m_proxy),
              (std::vector<std::string>{"10000/27500", "11000/27500", "10100/6000", "12000/5000", "11800/5000"}));
}

}  // namespace
}  // namespace veltra::test
