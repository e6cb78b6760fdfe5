// Rows that the IPv4 and IPv6 configuration models share: the same YANG
// groupings under another root.  Each list takes the row macro X and R, the
// root's tail (ipv4aclandprefixlist or ipv6aclandprefixlist), from which
// every tail is made; a model header binds R in its own KIDS macros.
#ifndef YMAP_NATIVE_CFG_ROWS_H
#define YMAP_NATIVE_CFG_ROWS_H

#define YMAP_CFG_ACE "/access-lists/acl/access-list-entries/ace"

// ---- access lists -----------------------------------------------------------

#define YMAP_CFG_ACCESSES_KIDS(X, R) \
    X(E, lvla, "access", R##_accesses_access, map_list, "/access-lists/acl", NOWHEN)

#define YMAP_CFG_ACCESSLISTENTRIES_KIDS(X, R)                                                 \
    X(E, lvla, "access-list-entry", R##_accesslistentries_accesslistentry, map_list, YMAP_CFG_ACE, \
      NOWHEN)

// The operators map nothing themselves: the port handlers read them as
// siblings.
#define YMAP_CFG_SOURCEPORT_KIDS(X, R)                                                       \
    X(L, lvla, "source-operator", R##_sourceport_sourceoperator, forward_leaf, nullptr, NOWHEN) \
    X(L, lvla, "first-source-port", R##_sourceport_firstsourceport, forward_leaf, nullptr,      \
      NOWHEN)                                                                                \
    X(L, lvla, "second-source-port", R##_sourceport_secondsourceport, forward_leaf, nullptr,    \
      NOWHEN)

#define YMAP_CFG_DESTINATIONPORT_KIDS(X, R)                                                      \
    X(L, lvla, "destination-operator", R##_destinationport_destinationoperator, forward_leaf,     \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "first-destination-port", R##_destinationport_firstdestinationport, forward_leaf, \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "second-destination-port", R##_destinationport_seconddestinationport,             \
      forward_leaf, nullptr, NOWHEN)

// ---- entry options the IETF model has no place for: walked, mapped to nothing

#define YMAP_CFG_ICMP_KIDS(X, R) \
    X(L, lvla, "icmp-type-code", R##_icmp_icmptypecode, noop_leaf, nullptr, NOWHEN)

#define YMAP_CFG_TCP_KIDS(X, R)                                                                 \
    X(L, lvla, "tcp-bits-match-operator", R##_tcp_tcpbitsmatchoperator, noop_leaf, nullptr,      \
      NOWHEN)                                                                                   \
    X(L, lvla, "tcp-bits", R##_tcp_tcpbits, noop_leaf, nullptr, NOWHEN)                          \
    X(L, lvla, "tcp-bits-mask", R##_tcp_tcpbitsmask, noop_leaf, nullptr, NOWHEN)

#define YMAP_CFG_PACKETLENGTH_KIDS(X, R)                                                         \
    X(L, lvla, "packet-length-operator", R##_packetlength_packetlengthoperator, noop_leaf,        \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "packet-length-min", R##_packetlength_packetlengthmin, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "packet-length-max", R##_packetlength_packetlengthmax, noop_leaf, nullptr, NOWHEN)

#define YMAP_CFG_TIMETOLIVE_KIDS(X, R)                                                          \
    X(L, lvla, "time-to-live-operator", R##_timetolive_timetoliveoperator, noop_leaf, nullptr,   \
      NOWHEN)                                                                                   \
    X(L, lvla, "time-to-live-min", R##_timetolive_timetolivemin, noop_leaf, nullptr, NOWHEN)     \
    X(L, lvla, "time-to-live-max", R##_timetolive_timetolivemax, noop_leaf, nullptr, NOWHEN)

#define YMAP_CFG_NEXTHOP_KIDS(X, R)                                               \
    X(L, lvla, "next-hop-type", R##_nexthop_nexthoptype, noop_leaf, nullptr, NOWHEN) \
    X(C, lvla, "next-hop-1", R##_nexthop_nexthop1, noop_cont, nullptr, NOWHEN)       \
    X(C, lvla, "next-hop-2", R##_nexthop_nexthop2, noop_cont, nullptr, NOWHEN)       \
    X(C, lvla, "next-hop-3", R##_nexthop_nexthop3, noop_cont, nullptr, NOWHEN)

// The three next-hop-N containers share one shape; N is 1, 2 or 3.
#define YMAP_CFG_NEXTHOPN_KIDS(X, R, N)                                             \
    X(L, lvla, "next-hop", R##_nexthop##N##_nexthop, noop_leaf, nullptr, NOWHEN)     \
    X(L, lvla, "vrf-name", R##_nexthop##N##_vrfname, noop_leaf, nullptr, NOWHEN)     \
    X(L, lvla, "track-name", R##_nexthop##N##_trackname, noop_leaf, nullptr, NOWHEN)

// ---- prefix lists and log-update: walked, mapped to nothing -----------------

#define YMAP_CFG_PREFIXES_KIDS(X, R) \
    X(E, lvla, "prefix", R##_prefixes_prefix, noop_list, nullptr, NOWHEN)

#define YMAP_CFG_PREFIXLISTENTRIES_KIDS(X, R)                                                    \
    X(E, lvla, "prefix-list-entry", R##_prefixlistentries_prefixlistentry, noop_list, nullptr, \
      NOWHEN)

// The length conditions of a prefix-list entry, in dispatch order.
#define YMAP_CFG_PREFIXLENGTH_ROWS(X, R)                                                           \
    X(L, lvla, "match-exact-length", R##_prefixlistentry_matchexactlength, noop_leaf, nullptr,      \
      NOWHEN)                                                                                      \
    X(L, lvla, "exact-prefix-length", R##_prefixlistentry_exactprefixlength, noop_leaf, nullptr,    \
      NOWHEN)                                                                                      \
    X(L, lvla, "match-max-length", R##_prefixlistentry_matchmaxlength, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "max-prefix-length", R##_prefixlistentry_maxprefixlength, noop_leaf, nullptr,        \
      NOWHEN)                                                                                      \
    X(L, lvla, "match-min-length", R##_prefixlistentry_matchminlength, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "min-prefix-length", R##_prefixlistentry_minprefixlength, noop_leaf, nullptr,        \
      NOWHEN)

#define YMAP_CFG_LOGUPDATE_KIDS(X, R)                                          \
    X(L, lvla, "threshold", R##_logupdate_threshold, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "rate", R##_logupdate_rate, noop_leaf, nullptr, NOWHEN)

#endif
