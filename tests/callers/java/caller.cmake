# Java loads the library through JNA, whose jar Debian keeps in
# /usr/share/java.
value_exchange_caller(
  NAME "Java"
  CALLS_THROUGH "libffi (JNA)"
  PACKAGES default-jdk libjna-java
  TOOLS javac java
  FILES /usr/share/java/jna.jar
  EXAMPLE ValueExchange.java
  EDGE_BUILD javac -cp /usr/share/java/jna.jar:<example> -d . Edge.java
  EDGE env VALUE_EXCHANGE_LIBRARY=<library>
           java -cp /usr/share/java/jna.jar:<example>:. Edge)
