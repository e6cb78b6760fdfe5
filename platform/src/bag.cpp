// Record (bag) service: decodes stored records into plain structures by a
// record descriptor, and encodes them for the database stand-in.
//
// The encoding is our own: "VBG" and a version byte, the descriptor's type
// name (u16 length and bytes), then every field of the top record type in
// field order: fixed-width fields as their bytes, a text as a u32 length
// and its bytes (0xFFFFFFFF for none), a counted array as a u32 element
// count followed by each element's fields in the same way.  Decoding
// refuses data that does not end exactly after the last field.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <arpa/inet.h>

#include "services.h"
#include "state.h"
#include "vmk/bag.h"
#include "vmk/testing_db.h"

namespace vmk::testing {

namespace {

// ---- field strings ----------------------------------------------------------

struct Code {
    char kind = 0;        // H C I N D d b s, A (fixed elements), x (raw), a (counted)
    uint32_t n = 0;       // A: element count; x: bytes
    char elem = 0;        // A: element kind
    uint64_t nested = 0;  // a: nested type number
    bool addr = false;    // x%s
    std::string text;

    uint64_t width() const {
        switch (kind) {
            case 'H':
                return 8;
            case 'C':
                return 1;
            case 'I':
                return 2;
            case 'N':
            case 'D':
            case 'd':
            case 'b':
                return 4;
            case 's':
                return sizeof(char *);
            case 'A': {
                Code e;
                e.kind = elem;
                return uint64_t(n) * e.width();
            }
            case 'x':
                return n;
            case 'a':
                return 16;
            default:
                return 0;
        }
    }
};

struct Field {
    std::string name;
    Code code;
};

struct Type {
    uint64_t number = 0;
    std::vector<Field> fields;
};

struct Schema {
    std::vector<Type> types;  // types[0] is the top record type
    const Type *find(uint64_t number) const {
        for (const Type &t : types)
            if (t.number == number) return &t;
        return nullptr;
    }
};

bool parse_number(const char *&p, uint64_t &v) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    v = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + uint64_t(*p - '0');
        if (v > 0xFFFFFFFFull) return false;
        ++p;
    }
    return true;
}

bool parse_code(const char *&p, Code &c) {
    const char *start = p;
    if (std::strchr("HCINDdbs", *p) && *p) {
        c.kind = *p++;
    } else if (*p == 'a') {
        ++p;
        if (p[0] != '(' || p[1] != '$') return false;
        p += 2;
        if (!parse_number(p, c.nested) || *p != ')') return false;
        ++p;
        c.kind = 'a';
    } else {
        uint64_t n;
        if (!parse_number(p, n) || n == 0) return false;
        c.n = static_cast<uint32_t>(n);
        if (*p == 'A') {
            ++p;
            if (p[0] != '(' || !p[1] || !std::strchr("HCINDdb", p[1]) || p[2] != ')') return false;
            c.elem = p[1];
            p += 3;
            c.kind = 'A';
        } else if (*p == 'x') {
            ++p;
            c.kind = 'x';
            if (p[0] == '%' && p[1] == 's') {
                c.addr = true;
                p += 2;
            }
        } else {
            return false;
        }
    }
    c.text.assign(start, p);
    return true;
}

bool parse_schema(const char *s, bool named, Schema &out, std::string &err) {
    if (!s) {
        err = "no field string";
        return false;
    }
    const char *p = s;
    while (*p) {
        Type t;
        if (*p != '$') {
            err = "expected '$' at offset " + std::to_string(p - s);
            return false;
        }
        ++p;
        if (!parse_number(p, t.number) || *p != '=') {
            err = "bad type number at offset " + std::to_string(p - s);
            return false;
        }
        ++p;
        while (*p && *p != ';') {
            Field f;
            if (named) {
                if (*p != '{') {
                    err = "expected '{' at offset " + std::to_string(p - s);
                    return false;
                }
                const char *e = std::strchr(p, '}');
                if (!e) {
                    err = "unclosed field name";
                    return false;
                }
                f.name.assign(p + 1, e);
                p = e + 1;
            }
            if (!parse_code(p, f.code)) {
                err = "bad type code at offset " + std::to_string(p - s);
                return false;
            }
            t.fields.push_back(std::move(f));
        }
        if (*p != ';') {
            err = "record type not closed";
            return false;
        }
        ++p;
        out.types.push_back(std::move(t));
    }
    if (out.types.empty()) {
        err = "no record type";
        return false;
    }
    for (const Type &t : out.types)
        for (const Field &f : t.fields)
            if (f.code.kind == 'a' && !out.find(f.code.nested)) {
                err = "array of unknown type $" + std::to_string(f.code.nested);
                return false;
            }
    return true;
}

// Field offsets of one record type: the layout's table and size.
struct Frame {
    const uint64_t *offsets = nullptr;
    uint64_t size = 0;
};

bool frame_of(const bag_layout *layout, uint64_t type_number, Frame &f) {
    for (uint64_t i = 0; i < layout->nested_count; ++i) {
        const bag_nested_layout &n = BAG_LAYOUT_NESTED(layout)[i];
        if (n.type_number == type_number) {
            f = {n.offsets, n.size};
            return f.offsets != nullptr;
        }
    }
    return false;
}

// The schema of a descriptor (its compact string), checked against the
// layout once and kept.
struct Compiled {
    Schema schema;
    bool ok = false;
};

std::mutex g_lock;
std::map<std::pair<const bag_descriptor *, const char *>, std::unique_ptr<Compiled>> g_cache;

bool check_type(const Schema &s, const Type &t, const Frame &fr, const bag_layout *layout,
                int depth) {
    if (depth > 4 || !fr.offsets) return false;
    size_t slot = 0;
    for (const Field &f : t.fields) {
        if (f.code.kind == 'a') {
            if (fr.offsets[slot] + 8 > fr.size || fr.offsets[slot + 1] + 8 > fr.size) return false;
            Frame nf;
            const Type *nt = s.find(f.code.nested);
            if (!nt || !frame_of(layout, f.code.nested, nf) ||
                !check_type(s, *nt, nf, layout, depth + 1))
                return false;
            slot += 2;
        } else {
            if (fr.offsets[slot] + f.code.width() > fr.size) return false;
            ++slot;
        }
    }
    return true;
}

const Compiled *compiled(const bag_descriptor *d) {
    std::lock_guard<std::mutex> g(g_lock);
    auto key = std::make_pair(d, d->compact);
    auto it = g_cache.find(key);
    if (it != g_cache.end()) return it->second.get();
    auto c = std::make_unique<Compiled>();
    std::string err;
    c->ok = d->layout && d->layout->offsets && parse_schema(d->compact, false, c->schema, err) &&
            check_type(c->schema, c->schema.types[0], {d->layout->offsets, d->layout->size},
                       d->layout, 0);
    return (g_cache[key] = std::move(c)).get();
}

// ---- accounting -------------------------------------------------------------

struct BagState {
    size_t live = 0;
    std::vector<std::string> freed;
    std::vector<const bag_descriptor *> registered, pending;
    bool open = false;
    std::string fail_step;
    uint32_t fail_status = 0;
};
BagState &bs() {
    static BagState s;
    return s;
}

// ---- walking a record ---------------------------------------------------------

struct Reader {
    const uint8_t *p;
    size_t n, pos = 0;
    bool get(void *dst, size_t k) {
        if (k > n - pos) return false;
        std::memcpy(dst, p + pos, k);
        pos += k;
        return true;
    }
};

template <class T>
T load(const uint8_t *base, uint64_t off) {
    T v;
    std::memcpy(&v, base + off, sizeof v);
    return v;
}
template <class T>
void store(uint8_t *base, uint64_t off, T v) {
    std::memcpy(base + off, &v, sizeof v);
}

void free_type(const Schema &s, const Type &t, const Frame &fr, const bag_layout *layout,
               uint8_t *base, bool count) {
    size_t slot = 0;
    for (const Field &f : t.fields) {
        if (f.code.kind == 's') {
            if (char *p = load<char *>(base, fr.offsets[slot])) {
                std::free(p);
                if (count) --bs().live;
                store<char *>(base, fr.offsets[slot], nullptr);
            }
            ++slot;
        } else if (f.code.kind == 'a') {
            uint64_t n = load<uint64_t>(base, fr.offsets[slot]);
            auto *arr = load<uint8_t *>(base, fr.offsets[slot + 1]);
            Frame nf;
            if (arr && frame_of(layout, f.code.nested, nf)) {
                for (uint64_t i = 0; i < n; ++i)
                    free_type(s, *s.find(f.code.nested), nf, layout, arr + i * nf.size, count);
            }
            if (arr) {
                std::free(arr);
                if (count) --bs().live;
            }
            store<uint64_t>(base, fr.offsets[slot], 0);
            store<uint8_t *>(base, fr.offsets[slot + 1], nullptr);
            slot += 2;
        } else {
            ++slot;
        }
    }
}

bool decode_type(const Schema &s, const Type &t, const Frame &fr, const bag_layout *layout,
                 uint8_t *base, Reader &r) {
    size_t slot = 0;
    for (const Field &f : t.fields) {
        uint64_t off = fr.offsets[slot];
        if (f.code.kind == 's') {
            uint32_t len;
            if (!r.get(&len, 4)) return false;
            if (len != 0xFFFFFFFFu) {
                if (len > r.n - r.pos) return false;
                char *p = static_cast<char *>(std::malloc(size_t(len) + 1));
                if (!p) return false;
                ++bs().live;
                r.get(p, len);
                p[len] = '\0';
                store<char *>(base, off, p);
            }
            ++slot;
        } else if (f.code.kind == 'a') {
            uint32_t n;
            if (!r.get(&n, 4)) return false;
            Frame nf;
            if (!frame_of(layout, f.code.nested, nf)) return false;
            // Every element takes at least one byte of data.
            if (n > r.n - r.pos) return false;
            if (n) {
                auto *arr = static_cast<uint8_t *>(std::calloc(n, nf.size));
                if (!arr) return false;
                ++bs().live;
                store<uint64_t>(base, off, n);
                store<uint8_t *>(base, fr.offsets[slot + 1], arr);
                for (uint32_t i = 0; i < n; ++i)
                    if (!decode_type(s, *s.find(f.code.nested), nf, layout, arr + i * nf.size, r))
                        return false;
            }
            slot += 2;
        } else {
            if (!r.get(base + off, f.code.width())) return false;
            ++slot;
        }
    }
    return true;
}

void put(std::vector<uint8_t> &o, const void *p, size_t n) {
    const auto *b = static_cast<const uint8_t *>(p);
    o.insert(o.end(), b, b + n);
}

void encode_type(const Schema &s, const Type &t, const Frame &fr, const bag_layout *layout,
                 const uint8_t *base, std::vector<uint8_t> &o) {
    size_t slot = 0;
    for (const Field &f : t.fields) {
        uint64_t off = fr.offsets[slot];
        if (f.code.kind == 's') {
            const char *p = load<const char *>(base, off);
            uint32_t len = p ? static_cast<uint32_t>(std::strlen(p)) : 0xFFFFFFFFu;
            put(o, &len, 4);
            if (p) put(o, p, len);
            ++slot;
        } else if (f.code.kind == 'a') {
            auto n = static_cast<uint32_t>(load<uint64_t>(base, off));
            const auto *arr = load<const uint8_t *>(base, fr.offsets[slot + 1]);
            if (!arr) n = 0;
            put(o, &n, 4);
            Frame nf;
            if (n && frame_of(layout, f.code.nested, nf))
                for (uint32_t i = 0; i < n; ++i)
                    encode_type(s, *s.find(f.code.nested), nf, layout, arr + i * nf.size, o);
            slot += 2;
        } else {
            put(o, base + off, f.code.width());
            ++slot;
        }
    }
}

constexpr uint8_t kMagic[4] = {'V', 'B', 'G', 1};

bool fail_at(const char *step, uint32_t &st) {
    BagState &b = bs();
    if (!b.fail_step.empty() && b.fail_step == step) {
        st = b.fail_status;
        return true;
    }
    return false;
}

}  // namespace

void reset_bags() {
    BagState &b = bs();
    b = BagState();
}

// ---- inspection API --------------------------------------------------------------

bool bag_fields(const bag_descriptor *d, std::vector<BagField> &out, std::string &err) {
    out.clear();
    if (!d || !d->layout || !d->layout->offsets) {
        err = "no descriptor or layout";
        return false;
    }
    Schema named, compact;
    if (!parse_schema(d->fields, true, named, err)) return false;
    if (!parse_schema(d->compact, false, compact, err)) {
        err = "compact: " + err;
        return false;
    }
    if (named.types.size() != compact.types.size()) {
        err = "field and compact strings name different types";
        return false;
    }
    for (size_t i = 0; i < named.types.size(); ++i) {
        const Type &a = named.types[i], &b = compact.types[i];
        if (a.number != b.number || a.fields.size() != b.fields.size()) {
            err = "type $" + std::to_string(a.number) + " differs between the strings";
            return false;
        }
        for (size_t k = 0; k < a.fields.size(); ++k)
            if (a.fields[k].code.text != b.fields[k].code.text) {
                err = "field " + a.fields[k].name + " differs between the strings";
                return false;
            }
    }
    std::function<bool(const Type &, const Frame &, std::vector<BagField> &, int)> walk =
        [&](const Type &t, const Frame &fr, std::vector<BagField> &v, int depth) {
            if (depth > 4) return false;
            size_t slot = 0;
            for (const Field &f : t.fields) {
                BagField bf;
                bf.name = f.name;
                bf.code = f.code.text;
                bf.offset = fr.offsets[slot];
                bf.width = f.code.width();
                if (f.code.kind == 'a') {
                    bf.offset2 = fr.offsets[slot + 1];
                    Frame nf;
                    if (!frame_of(d->layout, f.code.nested, nf)) return false;
                    bf.element_size = nf.size;
                    if (!walk(*named.find(f.code.nested), nf, bf.element, depth + 1)) return false;
                    slot += 2;
                } else {
                    ++slot;
                }
                v.push_back(std::move(bf));
            }
            return true;
        };
    if (!walk(named.types[0], {d->layout->offsets, d->layout->size}, out, 0)) {
        err = "layout lacks a nested type";
        return false;
    }
    const Compiled *c = compiled(d);
    if (!c->ok) {
        err = "layout does not fit the fields";
        return false;
    }
    return true;
}

std::vector<uint8_t> bag_encode(const bag_descriptor *d, const void *record) {
    std::vector<uint8_t> o;
    const Compiled *c = d ? compiled(d) : nullptr;
    if (!c || !c->ok || !record) return o;
    // About the size of the record: a vector grown field by field was
    // copied several times for every record.
    o.reserve(sizeof kMagic + 2 + d->layout->size);
    put(o, kMagic, 4);
    auto nlen = static_cast<uint16_t>(d->type_name ? std::strlen(d->type_name) : 0);
    put(o, &nlen, 2);
    if (nlen) put(o, d->type_name, nlen);
    encode_type(c->schema, c->schema.types[0], {d->layout->offsets, d->layout->size}, d->layout,
                static_cast<const uint8_t *>(record), o);
    return o;
}

size_t bag_live_indirections() { return bs().live; }
const std::vector<std::string> &bag_freed_types() { return bs().freed; }
const std::vector<const bag_descriptor *> &bag_registered() { return bs().registered; }
void bag_fail_registration(const std::string &step, uint32_t status) {
    bs().fail_step = step;
    bs().fail_status = status;
}
bool bag_registration_open() { return bs().open; }

// ---- records built by field name ---------------------------------------------------

struct BagRecord::Impl {
    const Schema *named_schema = nullptr;
    const Schema &named() const { return *named_schema; }
    bool ok = false;
    std::vector<uint8_t> buf;
    std::vector<std::string> set_names;
};

namespace {

const Field *field_named(const Type &t, const std::string &name, size_t &slot) {
    slot = 0;
    for (const Field &f : t.fields) {
        if (f.name == name) return &f;
        slot += f.code.kind == 'a' ? 2 : 1;
    }
    return nullptr;
}

bool parse_unsigned(const std::string &text, uint64_t max, uint64_t &v) {
    if (text.empty() || text[0] == '-') return false;
    char *end = nullptr;
    errno = 0;
    unsigned long long r = std::strtoull(text.c_str(), &end, 0);
    if (errno || *end || r > max) return false;
    v = r;
    return true;
}

bool set_value(const Code &c, uint8_t *base, uint64_t off, const std::string &text,
               std::string &err) {
    auto bad = [&](const char *what) {
        err = quoted(text) + " is not " + what;
        return false;
    };
    uint64_t v = 0;
    switch (c.kind) {
        case 'H':
            if (!parse_unsigned(text, ~0ull, v)) return bad("a number of 64 bits");
            store<uint64_t>(base, off, v);
            return true;
        case 'C':
            if (!parse_unsigned(text, 0xFF, v)) return bad("a number of 8 bits");
            store<uint8_t>(base, off, static_cast<uint8_t>(v));
            return true;
        case 'I':
            if (!parse_unsigned(text, 0xFFFF, v)) return bad("a number of 16 bits");
            store<uint16_t>(base, off, static_cast<uint16_t>(v));
            return true;
        case 'D':
        case 'b':
            if (!parse_unsigned(text, 0xFFFFFFFFull, v)) return bad("a number of 32 bits");
            store<uint32_t>(base, off, static_cast<uint32_t>(v));
            return true;
        case 'd': {
            char *end = nullptr;
            errno = 0;
            long long r = std::strtoll(text.c_str(), &end, 0);
            if (text.empty() || errno || *end || r < INT32_MIN || r > INT32_MAX)
                return bad("a signed number of 32 bits");
            store<int32_t>(base, off, static_cast<int32_t>(r));
            return true;
        }
        case 'N': {
            in_addr a{};
            if (inet_pton(AF_INET, text.c_str(), &a) != 1) return bad("a dotted IPv4 address");
            std::memcpy(base + off, &a.s_addr, 4);
            return true;
        }
        case 's': {
            char *old = load<char *>(base, off);
            std::free(old);
            store<char *>(base, off, strdup(text.c_str()));
            return true;
        }
        case 'x':
            if (c.addr && c.n == 16) {
                in6_addr a{};
                if (inet_pton(AF_INET6, text.c_str(), &a) != 1) return bad("an IPv6 address");
                std::memcpy(base + off, &a, 16);
                return true;
            }
            if (text.size() > c.n)
                return bad(("a text of at most " + std::to_string(c.n) + " bytes").c_str());
            std::memset(base + off, 0, c.n);
            std::memcpy(base + off, text.data(), text.size());
            return true;
        case 'A':
            if (c.elem == 'I' && c.n == 3) {
                unsigned g[3];
                char tail;
                if (std::sscanf(text.c_str(), "%4x.%4x.%4x%c", &g[0], &g[1], &g[2], &tail) != 3)
                    return bad("three hexadecimal groups (0011.2233.4455)");
                for (int i = 0; i < 3; ++i)
                    store<uint16_t>(base, off + 2 * i, static_cast<uint16_t>(g[i]));
                return true;
            }
            if (c.elem == 'D' && c.n == 4) {
                in6_addr a{};
                if (inet_pton(AF_INET6, text.c_str(), &a) != 1) return bad("an IPv6 address");
                std::memcpy(base + off, &a, 16);
                return true;
            }
            break;
        default:
            break;
    }
    err = "no text sets a field of this kind";
    return false;
}

// Releases what a built record owns (not counted as decoded indirections).
void release_built(const Schema &named, const bag_descriptor *d, uint8_t *base) {
    free_type(named, named.types[0], {d->layout->offsets, d->layout->size}, d->layout, base, false);
}

}  // namespace

namespace {

// The named field string of a descriptor, checked once and kept.
const Schema *named_schema(const bag_descriptor *d) {
    static std::mutex lock;
    static std::map<std::pair<const bag_descriptor *, const char *>, std::unique_ptr<Schema>> cache;
    std::lock_guard<std::mutex> g(lock);
    auto key = std::make_pair(d, d->fields);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    std::vector<BagField> unused;
    std::string err;
    auto named = std::make_unique<Schema>();
    bool ok = bag_fields(d, unused, err) && parse_schema(d->fields, true, *named, err);
    return (cache[key] = ok ? std::move(named) : nullptr).get();
}

}  // namespace

BagRecord::BagRecord(const bag_descriptor *desc) : desc_(desc), impl_(new Impl) {
    impl_->named_schema = desc ? named_schema(desc) : nullptr;
    impl_->ok = impl_->named_schema != nullptr;
    if (impl_->ok) impl_->buf.assign(desc->layout->size, 0);
}

BagRecord::~BagRecord() {
    if (impl_->ok) release_built(impl_->named(), desc_, impl_->buf.data());
    delete impl_;
}

bool BagRecord::set(const std::string &field, const std::string &text, std::string &err) {
    if (!impl_->ok) {
        err = "the record descriptor cannot be read";
        return false;
    }
    size_t slot;
    const Field *f = field_named(impl_->named().types[0], field, slot);
    if (!f) {
        err = "no field " + quoted(field) + " in " + desc_->type_name;
        return false;
    }
    if (f->code.kind == 'a') {
        err = "field '" + field + "' is an array: give its elements";
        return false;
    }
    if (!set_value(f->code, impl_->buf.data(), desc_->layout->offsets[slot], text, err)) {
        err = field + ": " + err;
        return false;
    }
    impl_->set_names.push_back(field);
    return true;
}

bool BagRecord::add_element(const std::string &array_field,
                            const std::vector<std::pair<std::string, std::string>> &fields,
                            std::string &err) {
    if (!impl_->ok) {
        err = "the record descriptor cannot be read";
        return false;
    }
    size_t slot;
    const Field *f = field_named(impl_->named().types[0], array_field, slot);
    if (!f || f->code.kind != 'a') {
        err = "no array field " + quoted(array_field) + " in " + desc_->type_name;
        return false;
    }
    Frame nf;
    frame_of(desc_->layout, f->code.nested, nf);
    const Type &nt = *impl_->named().find(f->code.nested);
    uint8_t *base = impl_->buf.data();
    uint64_t coff = desc_->layout->offsets[slot], poff = desc_->layout->offsets[slot + 1];
    uint64_t n = load<uint64_t>(base, coff);
    auto *arr =
        static_cast<uint8_t *>(std::realloc(load<uint8_t *>(base, poff), (n + 1) * nf.size));
    if (!arr) {
        err = "out of memory";
        return false;
    }
    std::memset(arr + n * nf.size, 0, nf.size);
    store<uint8_t *>(base, poff, arr);
    store<uint64_t>(base, coff, n + 1);
    for (const auto &[name, text] : fields) {
        size_t es;
        const Field *ef = field_named(nt, name, es);
        if (!ef) {
            err = "no field " + quoted(name) + " in the elements of " + array_field;
            return false;
        }
        if (ef->code.kind == 'a' ||
            !set_value(ef->code, arr + n * nf.size, nf.offsets[es], text, err)) {
            err = array_field + "/" + name + ": " + err;
            return false;
        }
    }
    impl_->set_names.push_back(array_field);
    return true;
}

bool BagRecord::has(const std::string &field) const {
    for (const auto &n : impl_->set_names)
        if (n == field) return true;
    return false;
}

std::vector<uint8_t> BagRecord::encode() const {
    if (!impl_->ok) return {};
    return bag_encode(desc_, impl_->buf.data());
}

}  // namespace vmk::testing

using namespace vmk::testing;

extern "C" {

uint32_t bag_decode(const void *data, uint32_t len, void *record, const bag_descriptor *desc) {
    if (!record || !desc || (!data && len)) return BAG_ERR_INVALID_ARG;
    const Compiled *c = compiled(desc);
    if (!c->ok) return BAG_ERR_DESCRIPTOR;
    Reader r{static_cast<const uint8_t *>(data), len};
    uint8_t magic[4];
    uint16_t nlen;
    if (!r.get(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !r.get(&nlen, 2))
        return BAG_ERR_DECODE;
    size_t want = desc->type_name ? std::strlen(desc->type_name) : 0;
    if (nlen != want || nlen > r.n - r.pos || std::memcmp(r.p + r.pos, desc->type_name, nlen) != 0)
        return BAG_ERR_DECODE;
    r.pos += nlen;
    Frame top{desc->layout->offsets, desc->layout->size};
    auto *base = static_cast<uint8_t *>(record);
    if (!decode_type(c->schema, c->schema.types[0], top, desc->layout, base, r) || r.pos != r.n) {
        free_type(c->schema, c->schema.types[0], top, desc->layout, base, true);
        return BAG_ERR_DECODE;
    }
    return 0;
}

void bag_free_indirections(void *record, const bag_descriptor *desc) {
    if (!record || !desc) return;
    if (vmk::testing::fw().records(vmk::testing::kRecordEvents)) bs().freed.push_back(desc->type_name ? desc->type_name : "");
    const Compiled *c = compiled(desc);
    if (!c->ok) return;
    free_type(c->schema, c->schema.types[0], {desc->layout->offsets, desc->layout->size},
              desc->layout, static_cast<uint8_t *>(record), true);
}

uint32_t bag_register_start(void) {
    uint32_t st;
    if (fail_at("start", st)) return st;
    BagState &b = bs();
    if (b.open) return BAG_ERR_REGISTRATION;
    b.open = true;
    b.pending.clear();
    return 0;
}

uint32_t bag_register(const bag_descriptor *desc) {
    uint32_t st;
    if (fail_at("register", st)) return st;
    BagState &b = bs();
    if (!b.open) return BAG_ERR_REGISTRATION;
    if (!desc) return BAG_ERR_INVALID_ARG;
    std::vector<BagField> f;
    std::string err;
    if (!bag_fields(desc, f, err)) return BAG_ERR_DESCRIPTOR;
    b.pending.push_back(desc);
    return 0;
}

void bag_register_abort(void) {
    BagState &b = bs();
    b.open = false;
    b.pending.clear();
}

uint32_t bag_register_end(void) {
    uint32_t st;
    if (fail_at("end", st)) {
        bag_register_abort();
        return st;
    }
    BagState &b = bs();
    if (!b.open) return BAG_ERR_REGISTRATION;
    b.registered.insert(b.registered.end(), b.pending.begin(), b.pending.end());
    b.open = false;
    b.pending.clear();
    return 0;
}

}  // extern "C"
