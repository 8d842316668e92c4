/*
 * Keeps a set of protobuf file descriptors and turns them into lookup tables for messages, fields
 * and enums. Both Load overloads take one path: the incoming files are merged into a copy of
 * files_, built into the descriptor pool, and BuildTables then walks the pool. The tables hold raw
 * descriptor pointers, so they must go before their pool does and be rebuilt after it. Remove only
 * hides a type from lookup by name. generation_ rises whenever the tables are rebuilt or the
 * listed names change.
 */
#include "platform/script/PbSchema.h"

#include <algorithm>

#include "platform/script/PbWire.h"

namespace platform::script {

namespace gp = google::protobuf;

namespace {

// The limit itself is excluded: 4095 is the last dense slot and 4096 is already sparse. AddEnum
// applies the same limit to enum numbers, which keeps a dense table at 4096 entries or fewer
// whatever the numbers are.
constexpr size_t kMaxDenseNumber = 4096;  // field numbers above this go to the sparse map

// "file:line:column: message" where the locator knows the place, else "file: element: message"
std::string ErrorText(const PbSourceLocator* locator, const std::string& file, const std::string& element,
                      PbSourceLocator::Where where, const std::string& message) {
    int line = 0;
    int column = 0;
    if (locator && locator->Locate(file, element, where, line, column))
        return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    // An empty element drops out together with its separator, giving "a.proto: message" and not
    // "a.proto: : message".
    return file + ": " + (element.empty() ? "" : element + ": ") + message;
}

// Receives the errors the pool reports while building a file and turns them into the text that
// BuildInto hands back. The locator may be null and is not owned.
class CollectBuildErrors : public gp::DescriptorPool::ErrorCollector {
public:
    explicit CollectBuildErrors(const PbSourceLocator* locator) : locator_(locator) {}
    void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation where,
                  const std::string& message) override {
        // Only the first error is kept; later ones find text filled and are dropped.
        if (text.empty()) text = ErrorText(locator_, filename, element, where, message);
    }
    std::string text;

private:
    const PbSourceLocator* locator_;
};

// Only scalar and enum elements can share one packed record; strings, bytes, messages and groups
// need a tag for each element.
bool IsPackable(gp::FieldDescriptor::Type t) {
    return t != gp::FieldDescriptor::TYPE_STRING && t != gp::FieldDescriptor::TYPE_BYTES &&
           t != gp::FieldDescriptor::TYPE_MESSAGE && t != gp::FieldDescriptor::TYPE_GROUP;
}

// Gives the wire type of a single element. A packed list travels as one length-delimited record
// instead, which is why MakeField records packed separately.
PbWire WireOf(gp::FieldDescriptor::Type t) {
    using T = gp::FieldDescriptor;
    switch (t) {
        case T::TYPE_DOUBLE:
        case T::TYPE_FIXED64:
        case T::TYPE_SFIXED64: return PbWire::Fixed64;
        case T::TYPE_FLOAT:
        case T::TYPE_FIXED32:
        case T::TYPE_SFIXED32: return PbWire::Fixed32;
        case T::TYPE_STRING:
        case T::TYPE_BYTES:
        case T::TYPE_MESSAGE: return PbWire::Len;
        case T::TYPE_GROUP: return PbWire::StartGroup;
        // The rest are the integer types without a fixed width, bool and enum, all of them
        // varints.
        default: return PbWire::Varint;
    }
}

// The file records of a descriptor set (field 1), with the offset of each; false at the first
// malformed byte, whose offset lands in `bad`.
bool SplitSet(const std::string& bytes, std::vector<std::pair<size_t, std::string_view>>& files, size_t& bad) {
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* p = begin;
    const uint8_t* end = begin + bytes.size();
    while (p < end) {
        const uint8_t* start = p;
        uint64_t tag = 0;
        uint64_t len = 0;
        // Noted before anything is read, so a failure reports where the record starts, not the
        // byte inside it where reading stopped.
        bad = static_cast<size_t>(start - begin);
        // Field number 0 is not legal in protobuf. A tag of 10 gives field 10 >> 3 = 1 and wire
        // type 10 & 7 = 2, a length-delimited file record.
        if (!pbwire::ReadVarint(p, end, tag) || tag >> 3 == 0) return false;
        auto wire = static_cast<PbWire>(tag & 7);
        const uint8_t* value = p;
        if (!pbwire::SkipValue(p, end, wire)) return false;
        if (tag >> 3 == 1 && wire == PbWire::Len) {
            // The result needs no check because SkipValue has already walked this length and its
            // payload. The views stored below point into bytes, which must outlive them.
            pbwire::ReadVarint(value, end, len);
            files.emplace_back(static_cast<size_t>(start - begin),
                               std::string_view(reinterpret_cast<const char*>(value), static_cast<size_t>(len)));
        }
    }
    return true;
}

}  // namespace

// The pool starts empty but not null, since ExtendPool and BuildTables use it without a check.
PbSchema::PbSchema() : pool_(std::make_unique<gp::DescriptorPool>()) {}
PbSchema::~PbSchema() = default;

// Splits the set by hand before parsing, so that a file that fails to parse can be reported with
// the offset of its own record. Nothing in the schema changes until the second overload is called.
PbSchema::LoadResult PbSchema::Load(const std::string& bytes, PbNameAnchor& anchor) {
    std::vector<std::pair<size_t, std::string_view>> records;
    LoadResult result;
    if (!SplitSet(bytes, records, result.errorOffset)) {
        result.ok = false;
        result.error = "malformed descriptor set";
        return result;
    }
    gp::FileDescriptorSet set;
    for (const auto& [offset, record] : records) {
        if (!set.add_file()->ParseFromArray(record.data(), static_cast<int>(record.size()))) {
            result.ok = false;
            result.errorOffset = offset;
            result.error = "malformed file descriptor";
            return result;
        }
    }
    return Load(set, anchor);
}

PbSchema::LoadResult PbSchema::Load(const gp::FileDescriptorSet& set, PbNameAnchor& anchor,
                                    const PbSourceLocator* locator) {
    // All merging happens on a copy; files_ is assigned only after the pool has been built, so a
    // failed load keeps the old list.
    std::vector<File> next = files_;
    bool replaced = false;
    for (const auto& proto : set.file()) {
        File f{proto.name(), proto.SerializeAsString(), proto};
        auto same = std::find_if(next.begin(), next.end(), [&](const File& g) { return g.name == f.name; });
        if (same == next.end()) {
            next.push_back(std::move(f));
        } else if (same->bytes != f.bytes) {
            *same = std::move(f);
            // Only a known name with different bytes gets here. Loading an identical file again
            // changes nothing in the list and does not force a new pool.
            replaced = true;
        }
    }
    // imports of the library's own descriptions (descriptor.proto for custom options) come along
    for (size_t i = 0; i < next.size(); ++i)
        for (const auto& dep : next[i].proto.dependency()) AddWellKnown(dep, next);

    LoadResult result;
    // A descriptor pool cannot drop or replace a file it has built, so one changed file means
    // building all of them into a fresh pool. When there are only additions, the current pool is
    // extended in place.
    if (!(replaced ? BuildPool(Pointers(next), result.error, locator) : ExtendPool(next, result.error, locator))) {
        result.ok = false;
        // After a failed replacement there is nothing to undo, because BuildPool swaps its pool in
        // only on success. A failed extension may already have added some files to the live pool.
        if (!replaced) {
            // a half-extended pool goes: the schema stays as it was
            std::string ignored;
            // Uses a separate error string so that result.error still describes the load that
            // failed. BuildPool also clears the tables, hence the BuildTables call that follows.
            BuildPool(Pointers(files_), ignored, nullptr);
            BuildTables(anchor);
        }
        return result;
    }
    files_ = std::move(next);
    // Must come before BuildTables, which consults removed_ when it lists names. It also runs for
    // files whose bytes did not change.
    for (const auto& proto : set.file())
        if (const gp::FileDescriptor* file = pool_->FindFileByName(proto.name())) Restore(file);
    BuildTables(anchor);
    return result;
}

std::vector<const PbSchema::File*> PbSchema::Pointers(const std::vector<File>& files) {
    std::vector<const File*> out;
    for (const File& f : files) out.push_back(&f);
    return out;
}

// Builds only the files the pool lacks into it.
bool PbSchema::ExtendPool(const std::vector<File>& files, std::string& error, const PbSourceLocator* locator) {
    std::vector<const File*> fresh;
    // Comparing by name is enough, since Load takes this path only when no file already known has
    // changed.
    for (const File& f : files)
        if (!pool_->FindFileByName(f.name)) fresh.push_back(&f);
    return BuildInto(*pool_, fresh, error, locator);
}

// Builds a fresh pool from `files` (any order: dependencies are waited for) and swaps it in.
bool PbSchema::BuildPool(const std::vector<const File*>& files, std::string& error, const PbSourceLocator* locator) {
    // The new pool stays local until every file is built, so on failure the current pool and the
    // tables that point into it remain valid.
    auto pool = std::make_unique<gp::DescriptorPool>();
    if (!BuildInto(*pool, files, error, locator)) return false;
    ClearTables();  // they point into the old pool: they go before it does
    pool_ = std::move(pool);
    return true;
}

bool PbSchema::BuildInto(gp::DescriptorPool& pool, const std::vector<const File*>& files, std::string& error,
                         const PbSourceLocator* locator) {
    std::vector<const File*> pending = files;
    bool progress = true;
    CollectBuildErrors errors(locator);
    // Each pass builds the files whose imports are already in the pool and defers the rest. With a
    // importing b and the order a, b, the first pass builds b and the second builds a. A pass that
    // builds nothing ends the loop, so a missing import or an import cycle cannot keep it running.
    while (!pending.empty() && progress) {
        progress = false;
        std::vector<const File*> later;
        for (const File* f : pending) {
            // A file without imports is ready at once, as all_of is true for an empty list.
            bool ready = std::all_of(f->proto.dependency().begin(), f->proto.dependency().end(),
                                     [&](const std::string& dep) { return pool.FindFileByName(dep) != nullptr; });
            if (!ready) {
                later.push_back(f);
                continue;
            }
            if (!pool.BuildFileCollectingErrors(f->proto, &errors)) {
                error = errors.text;
                return false;
            }
            progress = true;
        }
        pending.swap(later);
    }
    if (!pending.empty()) {
        const File* f = pending.front();
        for (const auto& dep : f->proto.dependency())
            if (!pool.FindFileByName(dep)) {
                // Reports the first absent import of the first file left over. Without a locator
                // the text reads "a.proto: b.proto: import 'b.proto' is not loaded".
                error = ErrorText(locator, f->name, dep, PbSourceLocator::Where::IMPORT,
                                  "import '" + dep + "' is not loaded");
                break;
            }
        return false;
    }
    return true;
}

// Copies a file compiled into the protobuf library into the list. Returns false when the list
// already has that name or the generated pool does not know it; an import that stays unresolved is
// then reported by BuildInto.
bool PbSchema::AddWellKnown(const std::string& name, std::vector<File>& into) const {
    if (std::any_of(into.begin(), into.end(), [&](const File& f) { return f.name == name; })) return false;
    const gp::FileDescriptor* known = gp::DescriptorPool::generated_pool()->FindFileByName(name);
    if (!known) return false;
    File f;
    f.name = name;
    known->CopyTo(&f.proto);
    f.bytes = f.proto.SerializeAsString();
    into.insert(into.begin(), std::move(f));
    return true;
}

// The maps hold raw pointers to objects owned by messages_ and enums_, so they are emptied first.
// The interned names, files_ and removed_ are kept.
void PbSchema::ClearTables() {
    messageByName_.clear();
    enumByName_.clear();
    byDescriptor_.clear();
    enumByDescriptor_.clear();
    messages_.clear();
    enums_.clear();
}

void PbSchema::Clear() {
    ClearTables();
    files_.clear();
    removed_.clear();
    pool_ = std::make_unique<gp::DescriptorPool>();
    ++generation_;
}

// Accepts the name with or without a leading dot. The type's tables stay alive, so fields of other
// messages that use it still point to a valid object.
bool PbSchema::Remove(std::string_view name) {
    if (!name.empty() && name[0] == '.') name.remove_prefix(1);
    bool found = messageByName_.erase(name) + enumByName_.erase(name) > 0;
    if (found) {
        // Remembered because a later BuildTables creates every type anew and would otherwise list
        // this one again.
        removed_[std::string(name)] = true;
        ++generation_;
    }
    return found;
}

// Loading a file again brings back the types of it that Remove forgot.
void PbSchema::Restore(const gp::FileDescriptor* file) {
    std::vector<const gp::Descriptor*> walk;
    for (int i = 0; i < file->message_type_count(); ++i) walk.push_back(file->message_type(i));
    for (int i = 0; i < file->enum_type_count(); ++i) removed_.erase(file->enum_type(i)->full_name());
    while (!walk.empty()) {
        const gp::Descriptor* d = walk.back();
        walk.pop_back();
        removed_.erase(d->full_name());
        for (int i = 0; i < d->enum_type_count(); ++i) removed_.erase(d->enum_type(i)->full_name());
        for (int i = 0; i < d->nested_type_count(); ++i) walk.push_back(d->nested_type(i));
    }
}

// One leading dot is stripped, so ".pkg.Msg" and "pkg.Msg" find the same message. Returns null for
// unknown and removed names.
const PbMessage* PbSchema::FindMessage(std::string_view name) const {
    if (!name.empty() && name[0] == '.') name.remove_prefix(1);
    auto it = messageByName_.find(name);
    return it == messageByName_.end() ? nullptr : it->second;
}

const PbEnum* PbSchema::FindEnum(std::string_view name) const {
    if (!name.empty() && name[0] == '.') name.remove_prefix(1);
    auto it = enumByName_.find(name);
    return it == enumByName_.end() ? nullptr : it->second;
}

// Compares addresses: a type taken out by Remove can still be reached through a field, but its
// name no longer leads back to it.
bool PbSchema::Listed(const PbMessage& m) const { return FindMessage(m.fullName) == &m; }
bool PbSchema::Listed(const PbEnum& e) const { return FindEnum(e.fullName) == &e; }

// Returns the position of the name in both names_ and addresses_, which must grow together.
// Clearing the tables does not touch them, so an id keeps its meaning across rebuilds and a
// repeated name is anchored once.
int PbSchema::Intern(const std::string& name, PbNameAnchor& anchor) {
    auto it = nameIds_.find(name);
    if (it != nameIds_.end()) return it->second;
    int id = static_cast<int>(names_.size());
    names_.push_back(name);
    addresses_.push_back(anchor.Anchor(id, name));
    nameIds_.emplace(name, id);
    return id;
}

void PbSchema::AddEnum(const gp::EnumDescriptor* e, PbNameAnchor& anchor) {
    auto pe = std::make_unique<PbEnum>();
    pe->id = nextId_++;
    pe->fullName = e->full_name();
    pe->desc = e;
    for (int i = 0; i < e->value_count(); ++i) {
        const gp::EnumValueDescriptor* v = e->value(i);
        int name = Intern(v->name(), anchor);
        pe->values.push_back({v->number(), name});
        // Both name lookups give a position in values, while dense and sparse below give the
        // interned name id.
        pe->byAddress.Insert(addresses_[static_cast<size_t>(name)], i);
        pe->byText.emplace(names_[static_cast<size_t>(name)], i);
    }
    // the first value listed for a number names it
    for (auto it = pe->values.rbegin(); it != pe->values.rend(); ++it) {
        // Walking backwards lets the earlier value overwrite the later one: with A = 1 and B = 1,
        // B is written first and A replaces it. Negative numbers go to the sparse map.
        if (it->number >= 0 && static_cast<size_t>(it->number) < kMaxDenseNumber) {
            if (pe->dense.size() <= static_cast<size_t>(it->number))
                pe->dense.resize(static_cast<size_t>(it->number) + 1, -1);
            pe->dense[static_cast<size_t>(it->number)] = it->name;
        } else {
            pe->sparse[it->number] = it->name;
        }
    }
    enumByDescriptor_[e] = pe.get();
    // A removed enum still gets its object and its descriptor entry, since MakeField looks up
    // every enum type by descriptor.
    if (!removed_.count(pe->fullName)) enumByName_.emplace(pe->fullName, pe.get());
    enums_.push_back(std::move(pe));
}

// Registers a message and everything nested in it, using an explicit stack instead of recursion.
// Fields are left empty here, because their types may not be registered yet. The entry types of
// map fields are nested messages and so are covered too.
void PbSchema::AddTypes(const gp::Descriptor* root, PbNameAnchor& anchor) {
    std::vector<const gp::Descriptor*> walk{root};
    while (!walk.empty()) {
        const gp::Descriptor* d = walk.back();
        walk.pop_back();
        auto m = std::make_unique<PbMessage>();
        m->id = nextId_++;
        m->fullName = d->full_name();
        m->desc = d;
        m->proto3 = d->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3;
        m->mapEntry = d->options().map_entry();
        byDescriptor_[d] = m.get();
        if (!removed_.count(m->fullName)) messageByName_.emplace(m->fullName, m.get());
        messages_.push_back(std::move(m));
        for (int i = 0; i < d->enum_type_count(); ++i) AddEnum(d->enum_type(i), anchor);
        // Pushed in reverse so that they are popped in declaration order: for nested A and B, B
        // goes on first and A comes off first.
        for (int i = d->nested_type_count() - 1; i >= 0; --i) walk.push_back(d->nested_type(i));
    }
}

PbField PbSchema::MakeField(const gp::FieldDescriptor* f, PbNameAnchor& anchor) {
    PbField pf;
    pf.number = f->number();
    pf.type = f->type();
    pf.wire = WireOf(f->type());
    pf.repeated = f->is_repeated();
    pf.packable = pf.repeated && IsPackable(f->type());
    pf.packed = f->is_packed();
    pf.isMap = f->is_map();
    pf.presence = !pf.repeated && f->has_presence();
    pf.name = Intern(f->name(), anchor);
    pf.desc = f;
    // at() throws if the type is not registered, so every message and enum of all files must be
    // added before the first field is made.
    if (f->message_type()) pf.message = byDescriptor_.at(f->message_type());
    if (f->enum_type()) pf.enumType = enumByDescriptor_.at(f->enum_type());
    return pf;
}

void PbSchema::FillFields(PbMessage& m, PbNameAnchor& anchor) {
    const gp::Descriptor* d = m.desc;
    // Counts only real oneofs and skips the synthetic ones protobuf creates for proto3 optional
    // fields. Those come after the real ones, so the index of a real oneof matches its position in
    // m.oneofs.
    for (int i = 0; i < d->real_oneof_decl_count(); ++i) m.oneofs.push_back({Intern(d->oneof_decl(i)->name(), anchor)});
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        PbField pf = MakeField(f, anchor);
        if (const gp::OneofDescriptor* o = f->real_containing_oneof()) pf.oneof = o->index();
        m.fields.push_back(pf);
    }
}

// Builds the lookups from field number and name address to a position in m.fields, so it must run
// again if fields are added or reordered. It empties byText as well, which BuildTables refills
// afterwards.
void PbSchema::IndexMessage(PbMessage& m, const std::vector<const char*>& addresses) {
    m.dense.clear();
    m.sparse.clear();
    m.byAddress.Clear();
    m.byText.clear();
    for (size_t i = 0; i < m.fields.size(); ++i) {
        const PbField& f = m.fields[i];
        auto n = static_cast<size_t>(f.number);
        if (n < kMaxDenseNumber) {
            // Holes stay -1: fields numbered 1 and 3 give the table -1, 0, -1, 1.
            if (m.dense.size() <= n) m.dense.resize(n + 1, -1);
            m.dense[n] = static_cast<int>(i);
        } else {
            m.sparse[static_cast<uint64_t>(n)] = static_cast<int>(i);
        }
        m.byAddress.Insert(addresses[static_cast<size_t>(f.name)], static_cast<int>(i));
    }
}

// Recreates all tables from the pool in dependent steps: types first, then their fields, then
// extensions, and the indexes last. Pointers to PbMessage or PbEnum objects obtained earlier are
// invalid afterwards, and the raised generation_ marks that.
void PbSchema::BuildTables(PbNameAnchor& anchor) {
    ++generation_;
    ClearTables();
    std::vector<const gp::FileDescriptor*> files;
    for (const File& f : files_)
        if (const gp::FileDescriptor* fd = pool_->FindFileByName(f.name)) files.push_back(fd);
    for (const gp::FileDescriptor* fd : files) {
        for (int i = 0; i < fd->enum_type_count(); ++i) AddEnum(fd->enum_type(i), anchor);
        for (int i = 0; i < fd->message_type_count(); ++i) AddTypes(fd->message_type(i), anchor);
    }
    // A separate pass, because a field may refer to a message declared later, in another file, or
    // to its own message.
    for (auto& m : messages_) FillFields(*m, anchor);
    // extensions are ordinary fields of the message they extend
    std::vector<const gp::FieldDescriptor*> extensions;
    // Extensions can be declared at file level or inside a message at any depth, so both places
    // are searched.
    for (const gp::FileDescriptor* fd : files) {
        for (int i = 0; i < fd->extension_count(); ++i) extensions.push_back(fd->extension(i));
        std::vector<const gp::Descriptor*> walk;
        for (int i = 0; i < fd->message_type_count(); ++i) walk.push_back(fd->message_type(i));
        while (!walk.empty()) {
            const gp::Descriptor* d = walk.back();
            walk.pop_back();
            for (int i = 0; i < d->extension_count(); ++i) extensions.push_back(d->extension(i));
            for (int i = 0; i < d->nested_type_count(); ++i) walk.push_back(d->nested_type(i));
        }
    }
    for (const gp::FieldDescriptor* x : extensions) {
        // containing_type is the message being extended, not the scope in which the extension is
        // declared.
        auto it = byDescriptor_.find(x->containing_type());
        if (it != byDescriptor_.end()) it->second->fields.push_back(MakeField(x, anchor));
    }
    // Runs once the extensions are appended, because the indexes store positions in the finished
    // field list.
    for (auto& m : messages_) {
        IndexMessage(*m, addresses_);
        for (size_t i = 0; i < m->fields.size(); ++i)
            m->byText.emplace(names_[static_cast<size_t>(m->fields[i].name)], static_cast<int>(i));
    }
}

}  // namespace platform::script
