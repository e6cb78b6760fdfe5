#!/bin/sh
# Writes one IPv4 access list of N entries to stdout, each entry with a
# source and a destination prefix, a source and a destination port range,
# a protocol and an action, one entry a line:
#   gen_acl.sh ietf N   an IETF edit request (root access-lists)
#   gen_acl.sh ipv4 N   the same entries as native IPv4 configuration
#                       (root ipv4-acl-and-prefix-list), as a read returns it
#   gen_acl.sh db N     the same entries as the system database stores them
#                       (a --db file, root stored-entries), numbered 10, 20, ...
set -eu
case ${1:-} in ietf|ipv4|db) ;; *) echo "usage: gen_acl.sh ietf|ipv4|db N" >&2; exit 2;; esac
n=${2:-}
case $n in ''|*[!0-9]*) echo "usage: gen_acl.sh ietf|ipv4|db N" >&2; exit 2;; esac
exec awk -v kind="$1" -v n="$n" 'BEGIN {
  if (kind == "ietf") {
    print "<access-lists xmlns=\"urn:ietf:params:xml:ns:yang:ietf-access-control-list\">"
    print "  <acl>"
    print "    <acl-type>ipv4-acl</acl-type>"
    print "    <acl-name>bench</acl-name>"
    print "    <access-list-entries>"
  } else if (kind == "db") {
    print "<stored-entries>"
  } else {
    print "<ipv4-acl-and-prefix-list xmlns=\"http://zarvik.com/ns/yang/Zarvik-TAV-QM-ipv4-acl-cfg\">"
    print "  <accesses>"
    print "    <access>"
    print "      <access-list-name>bench</access-list-name>"
    print "      <access-list-entries>"
  }
  for (i = 0; i < n; i++) {
    a = int(i / 256) % 256; b = i % 256
    sl = 1024 + i % 1000; su = sl + 1000; dl = 1 + i % 1024; du = dl + 100
    if (kind == "ietf") {
      printf "      <ace>"
      printf "<rule-name>r%d</rule-name>", i
      printf "<matches>"
      printf "<protocol>%d</protocol>", (i % 2) ? 6 : 17
      printf "<source-ipv4-network>10.%d.%d.0/24</source-ipv4-network>", a, b
      printf "<destination-ipv4-network>192.168.%d.%d/32</destination-ipv4-network>", a, b
      printf "<source-port-range>"
      printf "<lower-port>%d</lower-port>", sl
      printf "<upper-port>%d</upper-port>", su
      printf "</source-port-range>"
      printf "<destination-port-range>"
      printf "<lower-port>%d</lower-port>", dl
      printf "<upper-port>%d</upper-port>", du
      printf "</destination-port-range>"
      printf "</matches>"
      printf "<actions>%s</actions>", (i % 3) ? "<permit/>" : "<deny/>"
      printf "</ace>\n"
    } else if (kind == "db") {
      # grant, protocol, saddr, smask, sopr, sport1, sport2, daddr, dmask,
      # dopr, dport1, dport2: mask bits 0 to 11.
      printf "  <entry path=\"gl/ipv4-acl/list/bench/sequencetable/%d/r%d\">", 10 * (i + 1), i
      printf "<ConfigurationMask>0xfff</ConfigurationMask>"
      printf "<grant>%d</grant>", (i % 3) ? 1 : 0
      printf "<protocol>%d</protocol>", (i % 2) ? 6 : 17
      printf "<saddr>10.%d.%d.0</saddr><smask>0.0.0.255</smask>", a, b
      printf "<sopr>4</sopr><sport1>%d</sport1><sport2>%d</sport2>", sl, su
      printf "<daddr>192.168.%d.%d</daddr><dmask>0.0.0.0</dmask>", a, b
      printf "<dopr>4</dopr><dport1>%d</dport1><dport2>%d</dport2>", dl, du
      printf "</entry>\n"
    } else {
      printf "        <access-list-entry>"
      printf "<sequence-number>%d</sequence-number>", 10 * (i + 1)
      printf "<grant>%s</grant>", (i % 3) ? "permit" : "deny"
      printf "<protocol>%s</protocol>", (i % 2) ? "tcp" : "udp"
      printf "<source-network>"
      printf "<source-address>10.%d.%d.0</source-address>", a, b
      printf "<source-wild-card-bits>0.0.0.255</source-wild-card-bits>"
      printf "</source-network>"
      printf "<destination-network>"
      printf "<destination-address>192.168.%d.%d</destination-address>", a, b
      printf "<destination-wild-card-bits>0.0.0.0</destination-wild-card-bits>"
      printf "</destination-network>"
      printf "<source-port>"
      printf "<source-operator>range</source-operator>"
      printf "<first-source-port>%d</first-source-port>", sl
      printf "<second-source-port>%d</second-source-port>", su
      printf "</source-port>"
      printf "<destination-port>"
      printf "<destination-operator>range</destination-operator>"
      printf "<first-destination-port>%d</first-destination-port>", dl
      printf "<second-destination-port>%d</second-destination-port>", du
      printf "</destination-port>"
      printf "</access-list-entry>\n"
    }
  }
  if (kind == "ietf") {
    print "    </access-list-entries>"
    print "  </acl>"
    print "</access-lists>"
  } else if (kind == "db") {
    print "</stored-entries>"
  } else {
    print "      </access-list-entries>"
    print "    </access>"
    print "  </accesses>"
    print "</ipv4-acl-and-prefix-list>"
  }
}'
