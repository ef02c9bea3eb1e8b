"""What a write did to a drawing, entity by entity, as ezdxf reads it.

Imported by the register's command-line tests.
"""

from collections import Counter

import ezdxf


def entities(path):
    """Every entity of model space and every attribute, by handle: its type and DXF attributes."""
    found = {}
    for e in ezdxf.readfile(path).modelspace():
        found[e.dxf.handle] = (e.dxftype(), sorted((k, str(v)) for k, v in e.dxf.all_existing_dxf_attribs().items()))
        for a in getattr(e, "attribs", []):
            found[a.dxf.handle] = ("ATTRIB", sorted((k, str(v)) for k, v in a.dxf.all_existing_dxf_attribs().items()))
    return found


def diff(before, after):
    """(changed, deleted, created): handle -> (before, after), handle -> before, handle -> after."""
    changed = {h: (before[h], after[h]) for h in before if h in after and before[h] != after[h]}
    deleted = {h: before[h] for h in before if h not in after}
    created = {h: after[h] for h in after if h not in before}
    return changed, deleted, created


def text_of(entry):
    return dict(entry[1]).get("text")


def changed_texts(changed):
    """The (old, new) strings of the changed entities, sorted; every change must be one of its string alone."""
    pairs = []
    for old, new in changed.values():
        rest_old = [kv for kv in old[1] if kv[0] != "text"]
        rest_new = [kv for kv in new[1] if kv[0] != "text"]
        assert rest_old == rest_new, (old, new)
        pairs.append((text_of(old), text_of(new)))
    return sorted(pairs)


def contents(path):
    """The entities as a multiset, without their handles: an R12 drawing has
    none of its own, and ezdxf numbers its entities as it reads them."""
    counted = Counter()
    for handle, (kind, attribs) in entities(path).items():
        counted[(kind, tuple(kv for kv in attribs if kv[0] not in ("handle", "owner")))] += 1
    return counted
