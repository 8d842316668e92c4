/*
 * The comparison is case-sensitive, so "CN" does not count as domestic.
 */
#include "core/DefineSymbols.h"

#include "core/BuildConfigSource.h"

bool DefineSymbols::IsCN() { return BuildConfigSource::Localization() == "cn"; }
