/*
 * Turns the full name of a schema element into the one-based line and column where the protocol
 * text declares it. Locate refuses other files, asks the location table directly for imports, and
 * otherwise lets Find walk the descriptor tree for the message object that the table uses as its
 * key. Descriptor and table are held by reference, so both must outlive the locator and belong to
 * the same parse.
 */
#include "platform/script/PbTextLocator.h"

#include <utility>
#include <vector>

namespace platform::script {

namespace gp = google::protobuf;

namespace {

std::string Join(const std::string& scope, const std::string& name) {
    return scope.empty() ? name : scope + "." + name;
}

// `found` is passed through: a later match replaces it, and without a match it comes back
// unchanged.
template <class Enums, class Extensions>
const gp::Message* FindIn(const std::string& scope, const Enums& enums, const Extensions& extensions,
                          const std::string& element, const gp::Message* found) {
    for (const auto& e : enums) {
        if (Join(scope, e.name()) == element) found = &e;
        // enum values live in the enum's enclosing scope
        for (const auto& v : e.value())
            if (Join(scope, v.name()) == element) found = &v;
    }
    for (const auto& x : extensions)
        if (Join(scope, x.name()) == element) found = &x;
    return found;
}

}  // namespace

bool PbTextLocator::Locate(const std::string& file, const std::string& element, Where where, int& line,
                           int& column) const {
    if (file != file_.name()) return false;
    bool found = false;
    if (where == Where::IMPORT) {
        found = table_.FindImport(&file_, element, &line, &column);
    } else if (const gp::Message* at = Find(element)) {
        // When the table has no entry for the requested part of the element, the position of its
        // name serves instead.
        found = table_.Find(at, where, &line, &column) || table_.Find(at, Where::NAME, &line, &column);
    }
    if (!found) return false;
    ++line;
    ++column;
    return true;
}

// The last element of that name: a name given twice is refused at its second place.
const gp::Message* PbTextLocator::Find(const std::string& element) const {
    std::string scope = file_.package();
    const gp::Message* found = FindIn(scope, file_.enum_type(), file_.extension(), element, nullptr);
    std::vector<std::pair<const gp::DescriptorProto*, std::string>> walk;
    // Pushed in reverse because the stack pops from its end, which visits the messages in
    // declaration order.
    for (auto it = file_.message_type().rbegin(); it != file_.message_type().rend(); ++it)
        walk.emplace_back(&*it, Join(scope, it->name()));
    while (!walk.empty()) {
        auto [m, name] = walk.back();
        walk.pop_back();
        if (name == element) found = m;
        for (const auto& f : m->field())
            if (Join(name, f.name()) == element) found = &f;
        found = FindIn(name, m->enum_type(), m->extension(), element, found);
        for (auto it = m->nested_type().rbegin(); it != m->nested_type().rend(); ++it)
            walk.emplace_back(&*it, Join(name, it->name()));
    }
    return found;
}

}  // namespace platform::script
