#pragma once
// The namespace table of one part: which prefixes its elements of a namespace carry.
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "xlsx/xml_scan.h"

// The namespaces the reader reads, in both the transitional and the strict
// form of the format where they differ.
inline constexpr std::string_view kSpreadsheetNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kStrictSpreadsheetNamespace =
    "http://purl.oclc.org/ooxml/spreadsheetml/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kStrictRelationshipsNamespace =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";
inline constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// A part names only a few prefixes; a declaration beyond these is not honoured.
inline constexpr std::size_t kMaxNamespacePrefixes = 8;

// Every namespace declaration of the part counts, on its root element or
// deeper, for the whole part: a part declares its prefixes once, in practice
// on its root. A prefix bound to one of `uris` is one of the namespace's
// prefixes; elements without a prefix belong to it when a default
// declaration binds one of `uris`, or when the part declares no default
// namespace at all (a part written without namespaces is read as before). A
// prefix the part does not declare is never one of them.
NamespacePrefixes findNamespacePrefixes(std::string_view part,
                                        std::initializer_list<std::string_view> uris);

// The value of the attribute `localName` in the namespace of `namespaces`'
// prefixes, whatever the prefix; empty when there is none.
std::string_view findNamespacedAttribute(std::string_view startTag, std::string_view localName,
                                         const NamespacePrefixes& namespaces);
