// Framework stand-in: the VMK operations a mapping plug-in calls, with every
// call recorded for the host and the tests.
#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "services.h"
#include "state.h"
#include "vmk/testing.h"
#include "vmk/vmk.h"

namespace vmk::testing {

State &fw() {
    static State s;
    return s;
}

OutNode *new_child(OutNode *parent, std::string_view tag, const char *ns) {
    auto n = std::make_unique<OutNode>();
    n->tag = std::string(tag);
    n->ns = ns ? ns : "";
    n->parent = parent;
    parent->children.push_back(std::move(n));
    return parent->children.back().get();
}

void path_segments(std::string_view p, std::vector<std::string_view> &segs) {
    segs.clear();
    size_t i = 0;
    while (i < p.size()) {
        if (p[i] == '/') {
            ++i;
            continue;
        }
        size_t j = p.find('/', i);
        if (j == std::string_view::npos) j = p.size();
        segs.push_back(p.substr(i, j - i));
        i = j;
    }
}

namespace {

int g_err_log_handle, g_trc_log_handle, g_trace_buf_handle, g_backend_handle, g_session,
    g_dorvan_conn;

bool is_edit_kind(const vmk_map_ctx *ctx) {
    if (!ctx || !ctx->req_state || !ctx->req_state->request) return false;
    uint32_t k = ctx->req_state->request->kind;
    return k != VMK_MAP_REQ_CONFIG_READ && k != VMK_MAP_REQ_OPER_READ;
}

}  // namespace

// The list instance that was opened without an operation takes the entry
// operation that the walker published in cur_list_op.
void settle_pending(vmk_datatree *out) {
    if (!out || !out->pending) return;
    if (!out->pending->has_op && is_edit_kind(out->ctx)) {
        out->pending->op = out->ctx->cur_list_op;
        out->pending->has_op = true;
        out->tree.touch();
    }
    out->pending = nullptr;
}

// The tag path of hierarchy entry i, after the one of entry i - 1: the
// sibling lookup compares it whole with the container path it is given.
// Tags are read when a node is added; nothing changes them while it is in
// the hierarchy.
void index_hierarchy(State &s, size_t i) {
    State::Hier &h = s.hierarchy[i];
    size_t from = i ? s.hierarchy[i - 1].path_end : 0;
    bool ok = (i == 0 || s.hierarchy[i - 1].path_ok) && h.node && h.node->tag;
    s.hier_path.resize(from);
    if (ok) {
        s.hier_path += '/';
        s.hier_path += h.node->tag;
    }
    h.path_ok = ok;
    h.path_end = static_cast<uint32_t>(s.hier_path.size());
}

namespace {

// A key value as an XPath 1.0 literal.  XPath has no escapes: a value
// with one kind of quote is enclosed in the other, and one holding both is
// put together with concat(), its apostrophes in double quotes and the
// runs between them in single ones: a'b"c is concat('a', "'", 'b"c').
std::string xpath_literal(const char *v) {
    bool apos = std::strchr(v, '\'') != nullptr, quot = std::strchr(v, '"') != nullptr;
    if (!apos) return std::string("'") + v + "'";
    if (!quot) return std::string("\"") + v + "\"";
    std::string out = "concat(";
    for (const char *p = v; *p;) {
        const bool run_of_apos = *p == '\'';
        const size_t n = run_of_apos ? std::strspn(p, "'") : std::strcspn(p, "'");
        const char q = run_of_apos ? '"' : '\'';
        if (p != v) out += ", ";
        out += q;
        out.append(p, n);
        out += q;
        p += n;
    }
    return out + ")";
}

// Where an error-path mark points: the node hierarchy as it stands, list
// entries named by their keys, and the tag the plug-in named for the error
// when it set a new one since the last mark.  Marks are rare: the text is
// made at once.
std::string error_path(State &s, const vmk_map_ctx *ctx) {
    std::string p;
    const char *ns = "";
    for (const State::Hier &h : s.hierarchy) {
        const vmk_datatree_node *n = h.node;
        if (!n || !n->tag) break;
        if (n->ns) ns = n->ns;
        p += '/';
        p += n->tag;
        const ListKeys *keys = h.level == VMK_MAP_HIER_LIST_ENTRY ? list_keys(n->tag, ns) : nullptr;
        bool kids = keys && (n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && n->children;
        for (size_t k = 0; kids && k < 2 && keys->key[k]; ++k)
            for (uint32_t i = 0; i < n->child_count; ++i) {
                const vmk_datatree_node &c = n->children[i];
                if (!c.tag || std::strcmp(c.tag, keys->key[k]) != 0) continue;
                if ((c.flags & VMK_DATATREE_FLAG_HAS_VALUE) && c.value)
                    p += std::string("[") + c.tag + "=" + xpath_literal(c.value) + "]";
                break;
            }
    }
    const char *tag = ctx && ctx->req_state ? ctx->req_state->err_tag : nullptr;
    if (!p.empty() && tag && tag != s.error_tag_seen) p += std::string("/") + tag;
    s.error_tag_seen = tag;
    return p;
}

}  // namespace

}  // namespace vmk::testing

using namespace vmk::testing;

extern "C" {

uint32_t vmk_map_datatree_add_path_flagged(vmk_map_ctx *ctx, vmk_datatree *out, const char *path,
                                           const char *ns, const char *value,
                                           vmk_datatree_node *node, void *, uint32_t is_list,
                                           uint32_t flags) {
    State &s = fw();
    std::optional<uint32_t> op;
    if (node && (node->flags & VMK_DATATREE_FLAG_HAS_OP)) op = node->op;
    uint32_t status = 0;
    ++s.add_path_seen;
    if (s.add_path_fail_at && s.add_path_seen == s.add_path_fail_at) {
        status = s.add_path_fail_status;
        s.add_path_fail_at = 0;
    }
    if (!out || !path) status = VMK_MAP_ERR_INVALID_ARG;
    if (status == 0 && out &&
        !(g_edit_targets && edit_target_add(out, path, ns, value, op, is_list, status))) {
        if (!out->ctx) out->ctx = ctx;
        settle_pending(out);
        if (OutTreeNode *opened = out->tree.add(path, ns, value, op, is_list))
            out->pending = opened;
        if (is_list && !s.instances_on_add.empty()) {
            auto it = s.instances_on_add.find(path);
            if (it != s.instances_on_add.end()) {
                s.itree.push_back({it->second.nodes, it->second.count, it->second.cb});
                s.instances_on_add.erase(it);
            }
        }
    }
    if (s.records(kRecordCalls)) {
        AddPathCall call;
        call.path = path ? path : "";
        if (value) call.value = value;
        call.ns = ns ? ns : "";
        call.node = node;
        call.op = op;
        call.is_list = is_list;
        call.flags = flags;
        call.status = status;
        s.calls.push_back(std::move(call));
    }
    return status;
}

int vmk_map_is_request_delete(const vmk_datatree_node *node) {
    return node && (node->flags & VMK_DATATREE_FLAG_HAS_OP) &&
           (node->op == VMK_DATATREE_OP_DELETE || node->op == VMK_DATATREE_OP_REMOVE);
}

int vmk_map_is_request_add(const vmk_datatree_node *node) {
    return node && (node->flags & VMK_DATATREE_FLAG_HAS_OP) &&
           (node->op == VMK_DATATREE_OP_MERGE || node->op == VMK_DATATREE_OP_REPLACE ||
            node->op == VMK_DATATREE_OP_CREATE);
}

int vmk_map_do_these_match(const char *a, const char *b) {
    return a && b && a[0] == b[0] && std::strcmp(a, b) == 0;
}

// Level 1 of the itree stack is the framework's own entry: the children of
// the outermost list entry in the node hierarchy (for this model the "acl"
// entry, whose children hold its acl-type).  It is put at the bottom when
// that entry is registered and taken out when it is removed, wherever it
// lies by then, so the walkers' own pushes and pops above it are untouched.
// The type reader can then find the access list's type while a node below
// it is walked whole or a list entry is deleted by its keys.
void vmk_map_add_to_node_hierarchy(vmk_map_ctx *, vmk_datatree_node *node, uint32_t level) {
    State &s = fw();
    bool outer_list = level == VMK_MAP_HIER_LIST_ENTRY && !s.fw_itree_owner;
    s.hierarchy.push_back({node, level, 0, false});
    index_hierarchy(s, s.hierarchy.size() - 1);
    if (s.records(kRecordEvents)) s.hier_events.push_back({true, node, level});
    if (outer_list && node) {
        bool has = (node->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && node->children;
        s.itree.insert(s.itree.begin(),
                       {has ? node->children : nullptr, has ? node->child_count : 0u, nullptr});
        s.fw_itree_owner = node;
        s.fw_itree_nodes = has ? node->children : nullptr;
    }
}

void vmk_map_remove_from_node_hierarchy(vmk_map_ctx *, vmk_datatree_node *node) {
    State &s = fw();
    if (s.records(kRecordEvents)) s.hier_events.push_back({false, node, 0});
    if (s.hierarchy.empty() || s.hierarchy.back().node != node) {
        s.unbalanced = true;
        auto it = std::find_if(s.hierarchy.rbegin(), s.hierarchy.rend(),
                               [&](const State::Hier &h) { return h.node == node; });
        if (it != s.hierarchy.rend()) {
            size_t at = static_cast<size_t>(std::next(it).base() - s.hierarchy.begin());
            s.hierarchy.erase(s.hierarchy.begin() + static_cast<long>(at));
            for (size_t i = at; i < s.hierarchy.size(); ++i) index_hierarchy(s, i);
        }
    } else {
        s.hierarchy.pop_back();
    }
    if (node && node == s.fw_itree_owner) {
        for (auto it = s.itree.begin(); it != s.itree.end(); ++it)
            if (it->nodes == s.fw_itree_nodes && !it->cb) {
                s.itree.erase(it);
                break;
            }
        s.fw_itree_owner = nullptr;
    }
}

uint32_t vmk_map_update_current_list_node(vmk_map_ctx *, const char *list_path) {
    State &s = fw();
    if (!s.records(kRecordEvents) && s.current_list_fail.empty()) return 0;
    std::string p = list_path ? list_path : "";
    if (s.records(kRecordEvents)) s.current_list.push_back(p);
    auto it = s.current_list_fail.find(p);
    return it == s.current_list_fail.end() ? 0u : it->second;
}

uint32_t vmk_add_to_output_list_ctx(vmk_map_ctx *ctx, vmk_datatree_node *entry, vmk_datatree *) {
    State &s = fw();
    ++s.output_adds;
    if (s.refuse_output) return VMK_MAP_ERR_FAILED;
    s.output_list.push_back(entry);
    if (ctx && ctx->req_state) ctx->req_state->output_list_count++;
    return 0;
}

uint32_t vmk_remove_from_output_list_ctx(vmk_map_ctx *ctx, vmk_datatree_node *entry,
                                         vmk_datatree *) {
    State &s = fw();
    ++s.output_removes;
    auto it = std::find(s.output_list.rbegin(), s.output_list.rend(), entry);
    if (it == s.output_list.rend()) return VMK_MAP_ERR_FAILED;
    s.output_list.erase(std::next(it).base());
    if (ctx && ctx->req_state) ctx->req_state->output_list_count--;
    return 0;
}

uint32_t vmk_map_get_node_info(vmk_map_ctx *, const char *container_path, const char *tag,
                               char **value) {
    State &s = fw();
    if (!value) return VMK_MAP_ERR_INVALID_ARG;
    *value = nullptr;
    if (!container_path || !tag) return VMK_MAP_ERR_INVALID_ARG;
    std::string_view want(container_path);
    // Each entry's path is longer than the one before, so at most one entry
    // has the container path; it is the innermost one that has it.
    for (size_t i = 0; i < s.hierarchy.size(); ++i) {
        const State::Hier &h = s.hierarchy[i];
        if (!h.path_ok || h.path_end > want.size()) break;
        if (h.path_end < want.size()) continue;
        if (std::memcmp(s.hier_path.data(), want.data(), want.size()) != 0) break;
        vmk_datatree_node *n = h.node;
        if (!(n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) || !n->children) return VMK_MAP_ERR_FAILED;
        for (uint32_t c = 0; c < n->child_count; ++c) {
            vmk_datatree_node &ch = n->children[c];
            if (ch.tag && ch.tag[0] == tag[0] && std::strcmp(ch.tag, tag) == 0) {
                *value = (ch.flags & VMK_DATATREE_FLAG_HAS_VALUE) ? ch.value : nullptr;
                return *value ? 0u : VMK_MAP_ERR_FAILED;
            }
        }
        return VMK_MAP_ERR_FAILED;
    }
    return VMK_MAP_ERR_FAILED;
}

uint32_t vmk_map_util_itree_stack_push(vmk_map_ctx *, vmk_datatree_node *nodes, uint32_t count,
                                       vmk_map_itree_cb cb) {
    fw().itree.push_back({nodes, count, cb});
    return 0;
}

uint32_t vmk_map_util_itree_stack_pop(vmk_map_ctx *) {
    State &s = fw();
    if (s.itree.empty()) return VMK_MAP_ERR_FAILED;
    if (s.fw_itree_owner && s.itree.size() == 1) {
        // Only the framework's own entry is left: the walker popped more
        // than it pushed.
        s.unbalanced = true;
        return VMK_MAP_ERR_FAILED;
    }
    s.itree.pop_back();
    return 0;
}

uint32_t vmk_map_util_itree_stack_peak(vmk_map_ctx *, vmk_map_itree_entry **entry) {
    State &s = fw();
    if (!entry) return VMK_MAP_ERR_INVALID_ARG;
    *entry = s.itree.empty() ? nullptr : &s.itree.back();
    return 0;
}

uint32_t vmk_map_util_itree_stack_peak_level(vmk_map_ctx *, uint32_t level,
                                             vmk_map_itree_entry **entry) {
    State &s = fw();
    if (!entry) return VMK_MAP_ERR_INVALID_ARG;
    *entry = nullptr;
    if (s.forced_peak_status) return *s.forced_peak_status;
    if (level >= 1 && level <= s.itree.size()) *entry = &s.itree[level - 1];
    return 0;
}

uint16_t vmk_map_util_itree_stack_size(vmk_map_ctx *) {
    return static_cast<uint16_t>(fw().itree.size());
}

uint32_t vmk_datatree_get_insert_attribute_info(vmk_datatree_node *node, void *) {
    return fw().bad_insert.count(node) ? VMK_MAP_ERR_FAILED : 0u;
}

void *vmk_map_get_backend_session(void *backend_hdl, void **session) {
    void *r = (fw().fail_session || !backend_hdl) ? nullptr : &g_session;
    if (session) *session = r;
    return r;
}

void *vmk_map_get_dorvan_conn_hdl(vmk_map_ctx *ctx, uint32_t, uint32_t, uint32_t) {
    return (fw().fail_conn || !ctx) ? nullptr : &g_dorvan_conn;
}

void vmk_oc_error_path(vmk_map_ctx *ctx) {
    State &s = fw();
    ++s.error_marks;
    if (s.records(kRecordLogs)) s.error_paths.push_back(error_path(s, ctx));
}

char *vmk_strdup(const char *text, const char *) {
    if (!text) return nullptr;
    char *c = strdup(text);
    if (c) fw().owned.emplace_back(c);
    return c;
}

// Bounded strings with C11 Annex K semantics: never write past dmax; on a
// violation return nonzero and leave the destination an empty text.
namespace {

// The first place from i on, before m, where the two texts differ (m when
// none); both hold at least m bytes.
size_t first_difference(const char *s1, const char *s2, size_t i, size_t m) {
#if defined(__SSE2__)
    for (; i + 16 <= m; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s1 + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s2 + i));
        unsigned differ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) ^ 0xFFFFu;
        if (differ) return i + static_cast<size_t>(__builtin_ctz(differ));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= m; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, s1 + i, 8);
            std::memcpy(&b, s2 + i, 8);
            if (a != b) return i + static_cast<size_t>(__builtin_ctzll(a ^ b)) / 8;
        }
    }
    while (i < m && s1[i] == s2[i]) ++i;
    return i;
}

// The indicator of two texts whose first bytes are the same and not NUL.
// The conditions compare long native paths that share most of their text:
// those are compared many bytes at a time, within the bytes both texts hold.
__attribute__((noinline)) int compare_rest(const char *s1, size_t s1max, const char *s2) {
    size_t n1 = s1max, i = 1;
    if (s1max <= 16) {
        while (i < s1max && s1[i] && s1[i] == s2[i]) ++i;
    } else {
        n1 = strnlen(s1, s1max);
        size_t m = strnlen(s2, n1 + 1);
        if (m > n1) m = n1;
        i = first_difference(s1, s2, i, m);
    }
    unsigned char a = i < n1 ? static_cast<unsigned char>(s1[i]) : 0;
    return static_cast<int>(a) - static_cast<unsigned char>(s2[i]);
}

}  // namespace

int vmk_strcmp_s(const char *, const char *s1, size_t s1max, const char *s2, int *indicator) {
    if (!indicator) return 1;
    *indicator = 0;
    if (!s1 || !s2 || s1max == 0) return 1;
    // s1 as cut at s1max against the whole of s2.  Most compares differ at
    // the first byte (the name tables try every keyword) and take no more.
    unsigned char c1 = static_cast<unsigned char>(s1[0]), c2 = static_cast<unsigned char>(s2[0]);
    *indicator = c1 != c2 || c1 == 0 ? static_cast<int>(c1) - c2 : compare_rest(s1, s1max, s2);
    return 0;
}

int vmk_strcpy_s(const char *, char *dst, uint32_t dmax, const char *src) {
    if (!dst || dmax == 0) return 1;
    if (!src) {
        dst[0] = '\0';
        return 1;
    }
    size_t n = strnlen(src, dmax);
    if (n >= dmax) {
        dst[0] = '\0';
        return 1;
    }
    std::memmove(dst, src, n + 1);
    return 0;
}

int vmk_strncat_s(const char *, char *dst, uint32_t dmax, const char *src, uint32_t n) {
    if (!dst || dmax == 0) return 1;
    size_t have = strnlen(dst, dmax);
    if (!src || have >= dmax) {
        dst[0] = '\0';
        return 1;
    }
    size_t add = strnlen(src, n);
    if (have + add >= dmax) {
        dst[0] = '\0';
        return 1;
    }
    std::memmove(dst + have, src, add);
    dst[have + add] = '\0';
    return 0;
}

int vmk_strcat_s(const char *caller, char *dst, uint32_t dmax, const char *src) {
    return vmk_strncat_s(caller, dst, dmax, src, src ? static_cast<uint32_t>(std::strlen(src)) : 0u);
}

int vmk_debug_should_log(vmk_debug_ctx *dbg, uint32_t level) {
    return dbg && level < 32 && (dbg->level_mask & (1u << level));
}

uint32_t ret_nc_vmk_trace_index_incr(void) { return ++fw().trace_index; }

void _vek_dt_log_filter_adv(void *handle, uint32_t, uint32_t, uint32_t, uint32_t, uint64_t,
                            uint32_t *site, const char *fmt, ...) {
    State &s = fw();
    if (!s.records(kRecordLogs)) return;
    char buf[4096];
    buf[0] = '\0';
    if (fmt) {
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
    }
    s.logs.push_back({handle == &g_err_log_handle, site, buf});
}

void _nembulst(void *, uint64_t code, const char *text) {
    State &s = fw();
    if (s.records(kRecordTraces)) s.traces.push_back({code, text ? text : ""});
}

}  // extern "C"

namespace vmk::testing {

OutNode *OutNode::child(const std::string &t) const {
    for (auto &c : children)
        if (c->tag == t) return c.get();
    return nullptr;
}

Session::Session(uint32_t kind) {
    req_.kind = kind;
    state_.request = &req_;
    ctx_.backend_hdl = &g_backend_handle;
    ctx_.req_state = &state_;
    ctx_.err_log_hdl = &g_err_log_handle;
    ctx_.trc_log_hdl = &g_trc_log_handle;
    ctx_.trace_buf_hdl = &g_trace_buf_handle;
    out_ = new vmk_datatree;
    out_->ctx = &ctx_;
}

Session::~Session() { delete out_; }

void Session::set_log_levels(bool error, bool trace) {
    ctx_._debug_ctx.level_mask =
        (error ? 1u << VMK_DEBUG_LEVEL_ERR : 0u) | (trace ? 1u << VMK_DEBUG_LEVEL_TRC : 0u);
}

void Session::finish_walk() { settle_pending(out_); }

void Session::clear_output() {
    delete out_;
    out_ = new vmk_datatree;
    out_->ctx = &ctx_;
}

void Session::clear_records() {
    State &s = fw();
    s.calls.clear();
    s.logs.clear();
    s.error_paths.clear();
    s.traces.clear();
    s.hier_events.clear();
    s.current_list.clear();
    clear_output();
}

const std::vector<AddPathCall> &add_path_calls() { return fw().calls; }
const std::vector<LogLine> &log_lines() { return fw().logs; }
const std::vector<TraceLine> &trace_lines() { return fw().traces; }
const std::vector<HierarchyEvent> &hierarchy_events() { return fw().hier_events; }
const std::vector<std::string> &current_list_calls() { return fw().current_list; }
unsigned error_path_marks() { return fw().error_marks; }
const std::vector<std::string> &error_paths() { return fw().error_paths; }
unsigned trace_indexes_taken() { return fw().trace_index; }
size_t hierarchy_depth() { return fw().hierarchy.size(); }
bool hierarchy_unbalanced() { return fw().unbalanced; }
size_t itree_depth() { return fw().itree.size(); }
unsigned output_list_adds() { return fw().output_adds; }
unsigned output_list_removes() { return fw().output_removes; }
size_t output_list_size() { return fw().output_list.size(); }

const OutTreeNode &output_tree(vmk_datatree *out) { return out->tree.root(); }
const OutNode &output_root(vmk_datatree *out) { return out->tree.objects(); }

void fail_add_path(unsigned nth, uint32_t status) {
    State &s = fw();
    s.add_path_fail_at = nth ? s.add_path_seen + nth : 0;
    s.add_path_fail_status = status;
}
void fail_current_list(const std::string &path, uint32_t status) {
    fw().current_list_fail[path] = status;
}
void refuse_output_list(bool refuse) { fw().refuse_output = refuse; }
void force_peak_level_status(std::optional<uint32_t> status) {
    fw().forced_peak_status = status;
}
void push_instances_on_add(const std::string &list_path, vmk_datatree_node *nodes, uint32_t count,
                           vmk_map_itree_cb cb) {
    fw().instances_on_add[list_path] = {nodes, count, cb};
}
void set_insert_attribute_invalid(const vmk_datatree_node *node, bool invalid) {
    if (invalid)
        fw().bad_insert.insert(node);
    else
        fw().bad_insert.erase(node);
}
void fail_backend_session(bool fail) { fw().fail_session = fail; }
void fail_dorvan_conn(bool fail) { fw().fail_conn = fail; }
void record_only(unsigned kinds) { fw().record = kinds & kRecordAll; }
void set_recording(bool on) { record_only(on ? kRecordAll : 0u); }

void reset() {
    State &s = fw();
    s.reset_framework();
    reset_services();
}

std::string escaped(std::string_view text) {
    std::string e;
    e.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r' || c == '\t') {
            e += '\\';
            e += c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else if (c < 0x20 || c == 0x7F) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            e += esc;
        } else {
            e += ch;
        }
    }
    return e;
}

std::string quoted(std::string_view text, std::string_view open, std::string_view close) {
    constexpr size_t kShown = 64;
    size_t cut = text.size();
    if (cut > kShown) {
        cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string q = std::string(open) + escaped(text.substr(0, cut));
    if (cut == text.size()) return q.append(close);
    q.append("...").append(close);
    return q.append(" (" + std::to_string(text.size()) + " bytes)");
}

const char *status_name(uint32_t st) {
    switch (st) {
    case EOK: return "EOK";
    case VMK_MAP_ERR_INVALID_ARG: return "VMK_MAP_ERR_INVALID_ARG";
    case VMK_MAP_ERR_FAILED: return "VMK_MAP_ERR_FAILED";
    case VMK_MAP_ERR_NO_MEMORY: return "VMK_MAP_ERR_NO_MEMORY";
    case VMK_MAP_ERR_BAD_REQUEST: return "VMK_MAP_ERR_BAD_REQUEST";
    case VMK_MAP_ERR_BAD_LIST_KEY: return "VMK_MAP_ERR_BAD_LIST_KEY";
    case VMK_MAP_ERR_KEY_DELETE: return "VMK_MAP_ERR_KEY_DELETE";
    case VMK_MAP_ERR_AUGMENT_REJECTED: return "VMK_MAP_ERR_AUGMENT_REJECTED";
    case YMAP_ERR_NOT_SUPPORTED: return "YMAP_ERR_NOT_SUPPORTED";
    case DORVAN_ERR_NOT_FOUND: return "DORVAN_ERR_NOT_FOUND";
    default: return "";
    }
}

}  // namespace vmk::testing
