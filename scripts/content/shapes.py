"""Point-in-shape tests shared by the content scripts (coordinates in any unit)."""


def inside_polygon(x, y, points):
    """Whether (x, y) lies inside the polygon, by the even-odd rule."""
    hit = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit
