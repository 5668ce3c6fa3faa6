"""The pieces every screen generator here builds its templates from: a colour and a
RectTransform component. Imported by the make_*.py scripts beside it."""


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=None):
    fields = {"anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
              "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}
    if pivot:
        fields["pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"type": "RectTransform", "fields": fields}


CREAM = colour(0.97, 0.93, 0.84)


def centre(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def image(tint, sprite=None, raycast=False):
    fields = {"color": tint, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def label(value, size, tint=CREAM, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                       "raycastTarget": False, "color": tint}}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def text(name, value, size, pos, box, tint=CREAM, align="MiddleCenter"):
    return obj(name, [centre(pos, box), label(value, size, tint, align)])
