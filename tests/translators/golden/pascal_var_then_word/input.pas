unit u;
procedure p();
var x: integer;
