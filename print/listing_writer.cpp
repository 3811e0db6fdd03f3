#include "print/listing_writer.h"

#include "disk/disk_node.h"
#include "print/listing_text.h"
#include "tree/children_list.h"
#include "tree/repository_node.h"

namespace print {
namespace {

// A node's children for as long as the listing needs them: read when the
// node has none in memory, released again afterwards. A node of the
// repository list (it has an entry) is never read for a listing, since
// reading would give its children entries there.
class ListedChildren {
public:
    explicit ListedChildren(tree::RepositoryNode& node) : node_(node) {
        if (node.Entry() || (node.Children() && !node.Children()->IsEmpty())) return;
        // A view's own objects are made without a children list.
        if (node.Children() || node.CreateChildList()) loaded_ = node.LoadChildren();
    }
    ~ListedChildren() {
        if (loaded_ && node_.Children()) node_.Children()->DestroyAll();
    }
    ListedChildren(const ListedChildren&) = delete;
    ListedChildren& operator=(const ListedChildren&) = delete;

    std::size_t Count() const { return node_.Children() ? node_.Children()->Count() : 0; }
    tree::RepositoryNode& At(std::size_t index) const { return node_.Children()->At(index); }

private:
    tree::RepositoryNode& node_;
    bool loaded_ = false;
};

// A disk's files for as long as the listing needs them, in the same manner.
class ListedFiles {
public:
    explicit ListedFiles(disk::DiskNode& disk) : disk_(disk) {
        hadList_ = disk.Files() != nullptr;
        if (!hadList_ || disk.Files()->empty()) {
            loaded_ = true;
            disk.LoadChildren();
        }
    }
    ~ListedFiles() {
        if (!loaded_) return;
        if (!hadList_) disk_.ReleaseFiles();
        else if (disk_.Files()) disk_.Files()->clear();
    }
    ListedFiles(const ListedFiles&) = delete;
    ListedFiles& operator=(const ListedFiles&) = delete;

    const disk::FileList* Files() const { return disk_.Files(); }

private:
    disk::DiskNode& disk_;
    bool hadList_ = false;
    bool loaded_ = false;
};

tree::RepositoryNode* NodeOf(win::ItemData data) { return reinterpret_cast<tree::RepositoryNode*>(data); }
disk::DiskNode* DiskOf(win::ItemData data) { return dynamic_cast<disk::DiskNode*>(NodeOf(data)); }

class Listing {
public:
    Listing(TextFileWriter& out, bool subordinates) : out_(out), subordinates_(subordinates) {}

    void Line(const std::string& line) { out_.WriteLine(line); }
    void Lines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) out_.WriteLine(line);
    }
    void Disk(const disk::DiskNode& disk, DiskBlockVariant variant) {
        std::optional<store::CorRecord> mailedTo;
        if (disk.CorrespondentPosition() > 0) mailedTo = disk.FetchCorrespondent(disk.CorrespondentPosition());
        Lines(DiskBlock(disk, variant, mailedTo));
    }
    void DisksOf(tree::RepositoryNode& bin, DiskBlockVariant variant, bool blankAfterEach = false) {
        ListedChildren disks(bin);
        for (std::size_t d = 0; d < disks.Count(); ++d) {
            if (const auto* disk = dynamic_cast<const disk::DiskNode*>(&disks.At(d))) {
                Disk(*disk, variant);
                if (blankAfterEach) Line(BlankLine);
            }
        }
    }

    void RepositoryEntry(const ListingLine& item) {
        tree::RepositoryNode* node = NodeOf(item.data);
        if (!node) return;
        const std::string word = item.text.substr(0, 3);
        if (word == "Lib") {
            Line("Lib:  " + node->Name() + ", " + node->Comment());
            if (subordinates_) {
                ListedChildren boxes(*node);
                for (std::size_t b = 0; b < boxes.Count(); ++b) {
                    Line(RepositoryHeader(boxes.At(b)));
                    ListedChildren bins(boxes.At(b));
                    for (std::size_t n = 0; n < bins.Count(); ++n) {
                        Line(RepositoryHeader(bins.At(n)));
                        DisksOf(bins.At(n), DiskBlockVariant::InRepository);
                    }
                }
            }
        } else if (word == "Box") {
            Line(RepositoryHeader(*node));
            if (subordinates_) {
                ListedChildren bins(*node);
                for (std::size_t n = 0; n < bins.Count(); ++n) DisksOf(bins.At(n), DiskBlockVariant::InRepository);
            }
        } else if (word == "Bin") {
            Line(RepositoryHeader(*node));
            if (subordinates_) DisksOf(*node, DiskBlockVariant::InBin);
        } else if (word == "Vol") {
            const auto* disk = dynamic_cast<const disk::DiskNode*>(node);
            if (!disk) return;
            Disk(*disk, DiskBlockVariant::Alone);
        } else {
            return;
        }
        Line(BlankLine);
    }

    void ViewedDisk(disk::DiskNode& disk) {
        Disk(disk, DiskBlockVariant::Alone);
        if (!disk.IsScanned()) {
            Line("     Not Scanned");
            return;
        }
        ListedFiles files(disk);
        if (!files.Files()) return;
        const std::string* previous = nullptr;
        for (const store::FileRecord& file : *files.Files()) {
            if (!previous || !SameDirectory(*previous, file.directory)) Line("     " + file.directory);
            previous = &file.directory;
            Line(FileLine(file));
        }
    }

private:
    static bool SameDirectory(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
            if (upper(a[i]) != upper(b[i])) return false;
        }
        return true;
    }

    TextFileWriter& out_;
    bool subordinates_;
};

std::optional<store::CorRecord> CorrespondentOf(const ListingSource& source, win::ItemData data) {
    if (source.correspondentOf) return source.correspondentOf(data);
    const auto* record = reinterpret_cast<const store::CorRecord*>(data);
    if (!record) return std::nullopt;
    return *record;
}

}  // namespace

void WriteListing(TextFileWriter& out, ListKind kind, const ListingSource& source,
                  const std::vector<ListingLine>& lines, bool subordinates) {
    Listing listing(out, subordinates);
    switch (kind) {
    case ListKind::RepositoryName:
    case ListKind::RepositoryComment:
        for (const ListingLine& line : lines) listing.RepositoryEntry(line);
        return;
    case ListKind::ViewBin:
        if (source.viewed) listing.Line(RepositoryHeader(*source.viewed));
        [[fallthrough]];
    case ListKind::DiskLabel:
    case ListKind::DiskSpace:
    case ListKind::MailedDisks:
        for (const ListingLine& line : lines) {
            if (const disk::DiskNode* disk = DiskOf(line.data)) {
                listing.Disk(*disk, DiskBlockVariant::Alone);
                listing.Line(BlankLine);
            }
        }
        return;
    case ListKind::FileName:
    case ListKind::FileDate:
        for (const ListingLine& line : lines) {
            if (const disk::DiskNode* disk = DiskOf(line.data)) {
                listing.Disk(*disk, DiskBlockVariant::Alone);
                listing.Line("     " + line.text);
            }
        }
        return;
    case ListKind::ViewLibrary:
        if (source.viewed) listing.Line(RepositoryHeader(*source.viewed));
        for (const ListingLine& line : lines) {
            tree::RepositoryNode* box = NodeOf(line.data);
            if (!box) continue;
            listing.Line(RepositoryHeader(*box));
            if (subordinates) {
                ListedChildren bins(*box);
                for (std::size_t n = 0; n < bins.Count(); ++n) {
                    listing.Line(RepositoryHeader(bins.At(n)));
                    listing.DisksOf(bins.At(n), DiskBlockVariant::InRepository);
                }
            }
            listing.Line(BlankLine);
        }
        return;
    case ListKind::ViewBox:
        if (source.viewed) listing.Line(RepositoryHeader(*source.viewed));
        for (const ListingLine& line : lines) {
            tree::RepositoryNode* bin = NodeOf(line.data);
            if (!bin) continue;
            listing.Line(RepositoryHeader(*bin));
            if (subordinates) listing.DisksOf(*bin, DiskBlockVariant::InBin);
            listing.Line(BlankLine);
        }
        return;
    case ListKind::Correspondents:
        for (const ListingLine& line : lines) {
            if (const auto correspondent = CorrespondentOf(source, line.data))
                listing.Lines(CorrespondentAddress(*correspondent));
        }
        return;
    case ListKind::ViewDisk:
        if (auto* disk = dynamic_cast<disk::DiskNode*>(source.viewed)) listing.ViewedDisk(*disk);
        return;
    }
}

}  // namespace print
