#pragma once
// The review's picture: the return's payables by situation as a bar of amounts with each
// situation's count and total, following the working set as it changes.
#include <QWidget>

#include "platform/recordset/recordset.h"
#include "report/situation_summary.h"

namespace ui {

class SituationBar : public QWidget, private plat::DataSetListener {
 public:
  // Follows cdsRetorno (its payables) until either goes away.
  SituationBar(plat::RecordSet& cdsRetorno, QWidget* parent);
  ~SituationBar() override;

  const report::SituationSummary& summary() const { return summary_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void OnReset(plat::RecordSet&) override { Schedule(); }
  void OnRecordChanged(plat::RecordSet&, int) override { Schedule(); }
  void OnDestroyed(plat::RecordSet&) override { set_ = nullptr; }
  // Many changes in a row (a read, a validation) make one count, once the loop is idle.
  void Schedule();
  void Recount();

  plat::RecordSet* set_;
  report::SituationSummary summary_;
  bool scheduled_ = false, counting_ = false;
};

}  // namespace ui
