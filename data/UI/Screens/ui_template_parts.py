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
