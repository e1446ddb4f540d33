#!/usr/bin/env bash
# Checks the game's PO files (content/locale/*.po): each compiles with
# msgfmt --check, i18nspector reports no error or warning, and no entry is
# untranslated or fuzzy. The ctest suite checks the same ids in every
# language and every glyph in its language's face.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for po in content/locale/*.po; do
  msgfmt --check --check-accelerators=_ -o /dev/null "$po" || { echo "$po: msgfmt --check failed"; status=1; }
  left2=$(msgattrib --untranslated --no-wrap "$po" | grep -c '^msgctxt ' || true)
  fuzzy=$(msgattrib --only-fuzzy --no-wrap "$po" | grep -c '^msgctxt ' || true)
  if [ "$left2" != 0 ] || [ "$fuzzy" != 0 ]; then
    echo "$po: $left2 untranslated, $fuzzy fuzzy"
    status=1
  fi
done
# i18nspector: informational notes (I:) are fine, errors (E:) and warnings (W:) are not.
if i18nspector content/locale/*.po | grep -E '^(E|W):'; then status=1; fi
exit $status
