set color to xy
set color to q+/zz
set color to gb/zz
