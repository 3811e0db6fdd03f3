#pragma once
// The four disk searches of the Search menu, each a modal dialog over the
// main window:
//
// - SrchVolByLabelDlg (SRCHVOLBYLABELDLG, help 48): disks whose volume
//   label holds the text (11 characters); a line per disk, its name.
// - SrchVolByFileNameDlg (SRCHVOLBYFILENAMEDLG, help 48): files whose name
//   holds the text (11 characters); a line per file, its name, showing the
//   disk that holds it.
// - SrchVolBySpaceDlg (SRCHVOLBYSPACEDLG, help 48): disks with at least
//   that many free bytes (10 characters, a letter refused with 913); a
//   line per disk, its free space in 7 digits, a tab and its name.
// - SrchVolByDateDlg (SRCHVOLBYDATEDLG, help 50): files dated the same
//   day as, after or before the date typed as MM/DD/YYYY (checked by
//   CheckDateText, any year); a line per file as for the file name.
//
//   search::SrchVolByLabelDlg dialog;
//   dialog.Execute();

#include <cstdint>
#include <string>

#include "search/date_value.h"
#include "search/record_searches.h"

namespace search {

class SrchVolByLabelDlg : public DiskRecordSearchDlg {
public:
    SrchVolByLabelDlg();

protected:
    void SetupWindow() override;
    bool ReadCriterion() override;
    bool Matches(store::ConstBytes record) const override;
    std::string LineText(store::ConstBytes disk) const override;

private:
    std::string target_;
};

class SrchVolBySpaceDlg : public DiskRecordSearchDlg {
public:
    SrchVolBySpaceDlg();

protected:
    void SetupWindow() override;
    bool ReadCriterion() override;
    bool Matches(store::ConstBytes record) const override;
    std::string LineText(store::ConstBytes disk) const override;

private:
    std::int32_t leastFree_ = 0;
};

class SrchVolByFileNameDlg : public FileRecordSearchDlg {
public:
    SrchVolByFileNameDlg();

protected:
    void SetupWindow() override;
    bool ReadCriterion() override;
    bool Matches(store::ConstBytes record) const override;

private:
    std::string target_;
};

class SrchVolByDateDlg : public FileRecordSearchDlg {
public:
    SrchVolByDateDlg();

protected:
    void SetupWindow() override;
    bool ReadCriterion() override;
    bool Matches(store::ConstBytes record) const override;

private:
    DateComparison comparison_ = DateComparison::SameDate;
    std::int32_t date_ = 0;
};

}  // namespace search
