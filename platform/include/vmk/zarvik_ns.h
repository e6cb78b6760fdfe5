/* Namespaces of the IETF access-control-list model and of the native ACL
 * modules, shared by the plug-in, the host and the tests. */
#ifndef VMK_ZARVIK_NS_H
#define VMK_ZARVIK_NS_H

#define IETF_ACL_NS "urn:ietf:params:xml:ns:yang:ietf-access-control-list"
#define NETCONF_BASE_NS "urn:ietf:params:xml:ns:netconf:base:1.0"

#define ZARVIK_NS_PREFIX "http://zarvik.com/ns/yang/"
#define ZARVIK_IPV4_ACL_CFG_NS ZARVIK_NS_PREFIX "Zarvik-TAV-QM-ipv4-acl-cfg"
#define ZARVIK_IPV4_ACL_OPER_NS ZARVIK_NS_PREFIX "Zarvik-TAV-QM-ipv4-acl-oper"
#define ZARVIK_IPV6_ACL_CFG_NS ZARVIK_NS_PREFIX "Zarvik-TAV-QM-ipv6-acl-cfg"
#define ZARVIK_IPV6_ACL_OPER_NS ZARVIK_NS_PREFIX "Zarvik-TAV-QM-ipv6-acl-oper"
#define ZARVIK_ES_ACL_CFG_NS ZARVIK_NS_PREFIX "Zarvik-TAV-QM-es-acl-cfg"
#define ZARVIK_ES_ACL_OPER_NS ZARVIK_NS_PREFIX "Zarvik-TAV-QM-es-acl-oper"

#endif
